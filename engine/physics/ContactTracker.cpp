/*
 * Gathers the simulation's contact points into a map of touching collider pairs, compares it with
 * the map of the previous call and queues an event for a pair found in just one of them. Sending
 * is a separate step, so handlers run after the manifolds have been read. The map holds raw
 * pointers while queued events hold Refs, so a collider must be forgotten before it is destroyed.
 * An event goes to both sides, with normals and velocity turned to suit the receiver.
 */
#include "engine/physics/ContactTracker.h"

#include <btBulletDynamicsCommon.h>

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsMessages.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// Manifold points closer than this count as touching (Bullet keeps points a little apart).
constexpr float kTouchDistance = 0.01f;

// A collider without a body counts as standing still, so SendCollision can subtract velocities for
// static scenery too.
Vector3 VelocityBeforeStep(const Collider& collider) {
    Rigidbody* body = collider.body();
    return body ? body->velocityBeforeStep() : Vector3::zero();
}

}  // namespace

// The shifts make the result depend on order: (a, b) and (b, a) normally hash apart, so a key must
// be ordered the way Update does it.
std::size_t ContactTracker::PairHash::operator()(
    const std::pair<const Collider*, const Collider*>& key) const {
    std::size_t a = std::hash<const void*>()(key.first);
    std::size_t b = std::hash<const void*>()(key.second);
    return a ^ (b + 0x9e3779b97f4a7c15ull + (a << 6) + (a >> 2));
}

void ContactTracker::Update(btCollisionDispatcher& dispatcher) {
    PairMap now;
    int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const btCollisionObject* object0 = manifold->getBody0();
        const btCollisionObject* object1 = manifold->getBody1();
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            float separation = point.getDistance();
            if (separation > kTouchDistance) {
                continue;
            }
            Collider* collider0 = PhysicsWorld::ColliderOf(object0, point.m_index0);
            Collider* collider1 = PhysicsWorld::ColliderOf(object1, point.m_index1);
            if (!collider0 || !collider1 || collider0 == collider1) {
                continue;
            }
            // A body's trigger part against its own compound.
            if (collider0->body() && collider0->body() == collider1->body()) {
                continue;
            }
            bool trigger = collider0->isTrigger() || collider1->isTrigger();
            // Solid pairs may be up to kTouchDistance apart, but a trigger needs real contact: a
            // separation of 0.005 counts for a solid pair and is skipped here.
            if (trigger && separation > 0.0f) {
                continue;
            }
            // Ordering by address gives a pair the same key whichever body Bullet lists first;
            // otherwise a swap between steps would look like an exit and an enter.
            bool zeroFirst = collider0 < collider1;
            auto key = zeroFirst ? std::make_pair(collider0, collider1)
                                 : std::make_pair(collider1, collider0);
            // Further points of the pair, even from another manifold, land in this same entry.
            Touch& touch = now[{key.first, key.second}];
            touch.a = const_cast<Collider*>(key.first);
            touch.b = const_cast<Collider*>(key.second);
            touch.trigger = trigger;
            // Bullet's normal points from body 1 towards body 0.
            Vector3 normal = bullet::FromBullet(point.m_normalWorldOnB);
            Vector3 middle = bullet::FromBullet(
                (point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
            // Stored normals point from b to a, so Bullet's is kept when collider0 became a and
            // negated when it became b.
            touch.points.push_back({middle, zeroFirst ? normal : -normal, separation});
        }
    }
    for (auto& [key, touch] : now) {
        if (!current_.contains(key)) {
            pending_.push_back({Ref<Collider>(touch.a), Ref<Collider>(touch.b), touch.trigger, true,
                                touch.points});
        }
    }
    // Raw pointers saved by the previous call become Refs here, so these colliders must still
    // exist.
    for (auto& [key, touch] : current_) {
        if (!now.contains(key)) {
            pending_.push_back(
                {Ref<Collider>(touch.a), Ref<Collider>(touch.b), touch.trigger, false, {}});
        }
    }
    current_ = std::move(now);
}

void ContactTracker::Dispatch() {
    // Handlers may lead to Update or Clear; a local list keeps this loop's iterators valid.
    std::vector<Event> events = std::move(pending_);
    pending_.clear();
    for (const Event& event : events) {
        for (bool toA : {true, false}) {
            // Tested before each side, since the first side's handler may have ended one of the
            // colliders; the second message is then dropped.
            if (!event.a || !event.b) {
                break;
            }
            if (event.trigger) {
                SendTrigger(event, toA);
            } else {
                SendCollision(event, toA);
            }
        }
    }
}

void ContactTracker::SendCollision(const Event& event, bool toA) const {
    const Ref<Collider>& self = toA ? event.a : event.b;
    const Ref<Collider>& other = toA ? event.b : event.a;
    Collision collision;
    collision.collider = other;
    collision.gameObject = other->gameObject();
    collision.transform = other->transform();
    collision.rigidbody = Ref<Rigidbody>(other->body());
    // With self falling at (0, -5, 0) onto a still collider this gives (0, 5, 0).
    collision.relativeVelocity = VelocityBeforeStep(*other) - VelocityBeforeStep(*self);
    for (const Point& point : event.points) {
        collision.contacts.push_back(
            {point.point, toA ? point.normal : -point.normal, self, other, point.separation});
    }
    bool enter = event.enter;
    SendToColliderOwners(*self, [&](Behaviour& behaviour) {
        if (enter) {
            behaviour.OnCollisionEnter(collision);
        } else {
            behaviour.OnCollisionExit(collision);
        }
    });
}

void ContactTracker::SendTrigger(const Event& event, bool toA) const {
    const Ref<Collider>& self = toA ? event.a : event.b;
    const Ref<Collider>& other = toA ? event.b : event.a;
    bool enter = event.enter;
    SendToColliderOwners(*self, [&](Behaviour& behaviour) {
        if (enter) {
            behaviour.OnTriggerEnter(other);
        } else {
            behaviour.OnTriggerExit(other);
        }
    });
}

void ContactTracker::Forget(const Collider* collider) {
    std::erase_if(current_, [collider](const auto& entry) {
        return entry.first.first == collider || entry.first.second == collider;
    });
}

// Pairs still touching at the next Update count as new and enter again.
void ContactTracker::Clear() {
    current_.clear();
    pending_.clear();
}

}  // namespace engine
