// CharacterController. Sections: helpers (penetration callback); the Mover (one Move:
// depenetration, step up, slide across, settle down); properties; moving (Move,
// SimpleMove, messages); engine side (shape, ray and closest point).
#include "engine/physics/CharacterController.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/PhysicsMessages.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SceneQueries.h"
#include "engine/physics/ShapeGeometry.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

using bullet::FromBullet;
using bullet::ToBullet;

// Bounds the work of one Slide. Each pass handles one obstacle, and any motion still left after
// the fourth is dropped.
constexpr int kSlideIterations = 4;
// Pushing out of one collider can press the capsule into another, so the overlap test repeats, but
// at most this many times.
constexpr int kDepenetrationIterations = 4;

// Deepest overlap of the capsule with anything solid, as the push that ends it.
class Penetrations : public btCollisionWorld::ContactResultCallback {
public:
    // `self` is compared by address with the objects in each contact to tell which side the
    // capsule is on.
    Penetrations(const btCollisionObject* self, const queries::Filter& filter)
        : self_(self), filter_(filter) {}

    // Replaces Bullet's own group and mask test with the query filter. It relies on objects in the
    // query world carrying their Collider as user pointer, which Collider::RebuildShape sets.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return filter_.Accepts(*static_cast<const Collider*>(object->getUserPointer()));
    }

    // Called for each contact point, so only the deepest one seen so far is kept; pushes are not
    // summed, because several points on one flat floor would then lift the capsule several times
    // over.
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int,
                             int, const btCollisionObjectWrapper*, int, int) override {
        // Bullet reports overlap as a negative distance: -0.05 becomes a depth of 0.05. Since
        // `deepest` starts at 0, surfaces that merely touch or are apart never count.
        float depth = -point.getDistance();
        if (depth <= deepest) {
            return 0.0f;
        }
        // Bullet's normal points from the second object towards the first.
        btVector3 normal = point.m_normalWorldOnB;
        // When the capsule is the second object the normal points away from it, so it is flipped
        // to make `push` lead out of the obstacle.
        if (wrap0->getCollisionObject() != self_) {
            normal = -normal;
        }
        deepest = depth;
        push = FromBullet(normal) * depth;
        return 0.0f;
    }

    float deepest = 0.0f;
    Vector3 push;

private:
    const btCollisionObject* self_;
    queries::Filter filter_;
};

}  // namespace

// Something touched during a Move, for OnControllerColliderHit.
struct CharacterController::Touch {
    // A Ref rather than a raw pointer, because a handler for an earlier touch may destroy this
    // collider before its own message is sent.
    Ref<Collider> collider;
    Vector3 point;
    Vector3 normal;
    Vector3 direction;
    float length = 0.0f;
};

// One Move: capsule sweeps through the query world from the capsule's centre.
class CharacterController::Mover {
public:
    // Needs a synced controller with a shape, which Move checks first. The shape pointer is
    // borrowed, so a Mover must not outlive the next sync that could rebuild it.
    Mover(CharacterController& controller, const Vector3& start, const Vector3& motion)
        : controller_(controller), motion_(motion) {
        // The cast holds because CreateShape makes a capsule, which is a convex shape in Bullet.
        shape_ = static_cast<btConvexShape*>(controller.shape());
        Vector3 a, b;
        controller.WorldSegment(a, b, radius_);
        halfSegment_ = (b - a).magnitude() * 0.5f;
        // The gap stays between 1 mm and 1 cm whatever skinWidth says: the default 0.08 gives
        // 0.01. It must stay above zero, or sweeps would start in contact with the surface just
        // reached.
        gap_ = std::clamp(controller.skinWidth, 0.001f, 0.01f);
        // Ground is walkable when its normal's y is at least the cosine of the limit, so a limit
        // of 45 degrees gives about 0.707, and flat ground, with y = 1, passes for any limit.
        walkable_ = std::cos(std::clamp(controller.slopeLimit, 0.0f, 90.0f) * Mathf::Deg2Rad);
        filter_.exclude = &controller;
        filter_.triggers = false;
        position = start;
    }

    // Overlaps are resolved first so the sweeps start from a free position. Sideways motion comes
    // before the downward one, so the ground found at the end is the ground under the final place.
    void Run(bool wasGrounded) {
        position = Depenetrate(position);
        Vector3 horizontal(motion_.x, 0.0f, motion_.z);
        float vertical = motion_.y;
        bool moving = horizontal.sqrMagnitude() > 1e-12f;
        if (moving && controller_.stepOffset > 0.0f && wasGrounded) {
            // Up, across, down: a step lower than stepOffset is walked onto. Landing on
            // something that is not walkable (the edge of a higher step, a steep slope)
            // means there was no step: then it moves as if there were no stepping.
            Vector3 before = position;
            CollisionFlags flagsBefore = flags;
            std::size_t touchesBefore = touches.size();
            // Lift may stop short under a low ceiling, so the height really gained is what Settle
            // has to undo.
            float stepUp = Lift(controller_.stepOffset);
            Slide(horizontal, true);
            if (vertical > 0.0f) {
                Slide(Vector3(0.0f, vertical, 0.0f), false);
            }
            // The descent takes back the lift and adds the requested fall: lifted 0.3 with a
            // motion of -0.1 gives 0.4. Finding no ground within reach also returns true, so
            // walking off an edge keeps this result.
            if (Settle(stepUp + std::max(0.0f, -vertical))) {
                return;
            }
            // All three are restored together; otherwise the abandoned attempt would leave its
            // flags and touches behind and report contacts that the final path never made.
            position = before;
            flags = flagsBefore;
            touches.resize(touchesBefore);
        }
        if (moving) {
            Slide(horizontal, true);
        }
        if (vertical > 0.0f) {
            Slide(Vector3(0.0f, vertical, 0.0f), false);
        }
        // Runs even when there is no downward motion, because this probe is what sets the Below
        // flag that isGrounded reads.
        Settle(std::max(0.0f, -vertical));
    }

    Vector3 position;
    CollisionFlags flags = CollisionFlags::None;
    std::vector<Touch> touches;

private:
    // Reports the first hit the sweep returns. Turning the normal against the motion matters to
    // Settle and Slide, which compare its y with walkable_ and would misjudge a floor whose normal
    // points down.
    bool Cast(const Vector3& from, const Vector3& direction, float distance, RaycastHit& hit) {
        std::vector<RaycastHit> hits = queries::Sweep(*shape_, Quaternion::identity(), from,
                                                      direction, distance, filter_, false);
        if (hits.empty()) {
            return false;
        }
        hit = hits.front();
        // The surface normal faces the capsule.
        if (Vector3::Dot(hit.normal, direction) > 0.0f) {
            hit.normal = -hit.normal;
        }
        return true;
    }

    // Sorts a contact by height against the ends of the inner segment. With a half segment of 0.5
    // and the centre at y = 1, points up to about 0.5 are Below, from about 1.5 Above, and those
    // between are Sides. It reads `position`, so callers move the capsule first.
    CollisionFlags Classify(const RaycastHit& hit) const {
        if (hit.point.y <= position.y - halfSegment_ + 1e-4f) {
            return CollisionFlags::Below;
        }
        if (hit.point.y >= position.y + halfSegment_ - 1e-4f) {
            return CollisionFlags::Above;
        }
        return CollisionFlags::Sides;
    }

    // Keeps one touch per collider, the first, so a collider met in several passes sends one
    // message per Move.
    void Record(const RaycastHit& hit, const Vector3& direction, float length) {
        for (const Touch& touch : touches) {
            if (touch.collider == hit.collider) {
                return;
            }
        }
        touches.push_back({hit.collider, hit.point, hit.normal, direction, length});
    }

    // Slides along what it meets, a few times.
    void Slide(const Vector3& motion, bool horizontal) {
        Vector3 remaining = motion;
        for (int i = 0; i < kSlideIterations; ++i) {
            float length = remaining.magnitude();
            if (length < 1e-5f) {
                return;
            }
            Vector3 direction = remaining / length;
            RaycastHit hit;
            if (!Cast(position, direction, length + gap_, hit)) {
                position += remaining;
                return;
            }
            // Stops gap_ short of the surface: a hit at 0.5 with a gap of 0.01 allows 0.49. The
            // clamp prevents backing away when already closer than the gap.
            float travel = std::clamp(hit.distance - gap_, 0.0f, length);
            position += direction * travel;
            CollisionFlags side = Classify(hit);
            flags |= side;
            Record(hit, motion.normalized(), motion.magnitude());
            Vector3 normal = hit.normal;
            // A walkable slope keeps its full normal, so the motion bends uphill: going (1, 0, 0)
            // into a 30 degree ramp leaves about (0.75, 0.43, 0).
            if (horizontal && !(side == CollisionFlags::Below && normal.y >= walkable_)) {
                // Walls and steep slopes stop sideways motion without lifting the capsule.
                normal.y = 0.0f;
                normal = normal.normalized();
                // A purely vertical normal leaves nothing after flattening, so there is no
                // sideways direction to slide in.
                if (normal == Vector3::zero()) {
                    return;
                }
            }
            Vector3 left = direction * (length - travel);
            // Removes the part that runs into the surface. Motion (1, 0, 1) against a wall with
            // normal (-1, 0, 0) leaves (0, 0, 1).
            remaining = left - normal * Vector3::Dot(left, normal);
            // In a corner the deflected motion can point backwards; stopping here keeps the
            // capsule from jittering between two walls.
            if (Vector3::Dot(remaining, motion) <= 0.0f) {
                return;
            }
        }
    }

    // Up by at most `height` (for a step); returns how far it went.
    float Lift(float height) {
        RaycastHit hit;
        float travel = height;
        // A ceiling met here sets no flag and records no touch, since the lift is only a trial and
        // not part of the requested motion.
        if (Cast(position, Vector3::up(), height + gap_, hit)) {
            travel = std::clamp(hit.distance - gap_, 0.0f, height);
        }
        position.y += travel;
        return travel;
    }

    // Down by `depth`, stopping on ground; the probe reaches a little further so a
    // controller standing on ground keeps finding it. False when it came down on
    // something too steep to stand on.
    bool Settle(float depth) {
        RaycastHit hit;
        // A capsule at rest hangs one gap above the floor, so a probe of only one gap could miss
        // it. With depth 0 and a gap of 0.01 the probe reaches 0.02, finds the floor and travels
        // 0.
        if (Cast(position, Vector3::down(), depth + gap_ * 2.0f, hit)) {
            float travel = std::clamp(hit.distance - gap_, 0.0f, depth);
            position.y -= travel;
            flags |= Classify(hit);
            Record(hit, motion_.normalized(), motion_.magnitude());
            return hit.normal.y >= walkable_;
        }
        position.y -= depth;
        return true;
    }

    // Pushes the capsule out of anything it overlaps at the start.
    Vector3 Depenetrate(Vector3 at) {
        btCollisionObject* self = controller_.queryObject();
        btCollisionWorld& world = PhysicsWorld::Get().queries();
        for (int i = 0; i < kDepenetrationIterations; ++i) {
            self->setWorldTransform(ToBullet(at, Quaternion::identity()));
            Penetrations overlaps(self, filter_);
            world.contactTest(self, overlaps);
            if (overlaps.deepest <= 1e-4f) {
                break;
            }
            // The extra gap leaves clearance beyond bare contact: a depth of 0.05 with a gap of
            // 0.01 moves the capsule 0.06.
            at += overlaps.push + overlaps.push.normalized() * gap_;
        }
        return at;
    }

    CharacterController& controller_;
    Vector3 motion_;
    btConvexShape* shape_ = nullptr;
    queries::Filter filter_;
    float radius_ = 0.0f;
    float halfSegment_ = 0.0f;
    float gap_ = 0.01f;
    float walkable_ = 0.7f;
};

// ---- properties ------------------------------------------------------------------------

void CharacterController::SetRadius(float radius) {
    // Negative sizes become 0, and so does NaN, because std::max returns its first argument when
    // the comparison fails.
    radius_ = std::max(0.0f, radius);
    MarkShapeDirty();
}

void CharacterController::SetHeight(float height) {
    height_ = std::max(0.0f, height);
    MarkShapeDirty();
}

void CharacterController::SetCenter(const Vector3& center) {
    center_ = center;
    MarkShapeDirty();
}

// ---- moving ----------------------------------------------------------------------------

CollisionFlags CharacterController::Move(const Vector3& motion) {
    if (!registered()) {
        Debug::LogWarning("CharacterController.Move: the controller is disabled or inactive");
        return CollisionFlags::None;
    }
    if (!geometry::Finite(motion)) {
        Debug::LogWarning("CharacterController.Move: ignored a motion that is not a finite number");
        return collisionFlags_;
    }
    // The previous flags are returned and kept, so a standing controller given a tiny motion stays
    // grounded.
    if (motion.magnitude() < minMoveDistance) {
        return collisionFlags_;
    }
    // Brings frame() and shape() up to date, along with other moved colliders, before they are
    // read as the starting state.
    PhysicsWorld::Get().Sync();
    if (!shape()) {
        return CollisionFlags::None;
    }
    Vector3 start = frame().position;
    Mover mover(*this, start, motion);
    mover.Run(isGrounded());

    Vector3 delta = mover.position - start;
    Transform* transform = gameObjectPtr()->transformPtr();
    // Applies the difference, not the position itself: the Mover tracks the capsule's centre,
    // which may be offset from the transform by center_.
    transform->SetPosition(transform->position() + delta);
    PhysicsWorld::Get().Sync();
    float dt = Time::deltaTime();
    // Measured from the distance really covered, so walking against a wall gives no speed into it.
    // A zero delta time gives zero instead of a division by zero.
    velocity_ = dt > 0.0f ? delta / dt : Vector3::zero();
    collisionFlags_ = mover.flags;

    Ref<CharacterController> self(this);
    for (const Touch& touch : mover.touches) {
        // A handler may destroy the controller or a touched collider; the remaining messages for
        // either are then skipped. Velocity and flags are already stored, so handlers read this
        // Move's results.
        if (!touch.collider || !self) {
            continue;
        }
        ControllerColliderHit hit;
        hit.controller = self;
        hit.collider = touch.collider;
        hit.gameObject = touch.collider->gameObject();
        hit.transform = touch.collider->transform();
        hit.rigidbody = Ref<Rigidbody>(touch.collider->body());
        hit.point = touch.point;
        hit.normal = touch.normal;
        hit.moveDirection = touch.direction;
        hit.moveLength = touch.length;
        SendToBehaviours(gameObjectPtr(),
                         [&](Behaviour& behaviour) { behaviour.OnControllerColliderHit(hit); });
    }
    // Returned from the local Mover, because a handler may have called Move again and changed
    // collisionFlags_.
    return mover.flags;
}

bool CharacterController::SimpleMove(const Vector3& speed) {
    float dt = Time::deltaTime();
    // Speed is updated before the distance is taken from it: from rest, gravity of -9.81 and a
    // step of 0.02 s give -0.196 m/s and a drop of about 0.004 m.
    fallSpeed_ += PhysicsWorld::Get().gravity().y * dt;
    Move(Vector3(speed.x * dt, fallSpeed_ * dt, speed.z * dt));
    if (isGrounded()) {
        // Without this reset the fall speed would keep growing while standing, and the next ledge
        // would start with a plunge.
        fallSpeed_ = 0.0f;
    }
    return isGrounded();
}

// ---- engine side -------------------------------------------------------------------

void CharacterController::WorldSegment(Vector3& a, Vector3& b, float& radius) const {
    CapsuleSegment(radius_, height_, 1, frame().scale, frame().position, Quaternion::identity(), a,
                   b, radius);
}

std::unique_ptr<btCollisionShape> CharacterController::CreateShape() const {
    Vector3 a, b;
    float radius;
    WorldSegment(a, b, radius);
    return MakeCapsuleShape(radius, (b - a).magnitude(), 1);
}

bool CharacterController::RaycastShape(const Vector3& origin, const Vector3& direction,
                                       float maxDistance, RaycastHit& hit) const {
    Vector3 a, b;
    float radius;
    WorldSegment(a, b, radius);
    return RaycastCapsule(a, b, radius, origin, direction, maxDistance, hit);
}

Vector3 CharacterController::ClosestPointOnShape(const Vector3& position) const {
    Vector3 a, b;
    float radius;
    WorldSegment(a, b, radius);
    return geometry::ClosestPointOnCapsule(position, a, b, radius);
}

Bounds CharacterController::ComputeBounds() const {
    Vector3 a, b;
    float radius;
    WorldSegment(a, b, radius);
    return geometry::CapsuleBounds(a, b, radius);
}

// Leaves isTrigger_ aside, unlike the base version. The kinematic flag also makes
// AddSimulationObject keep the object awake and mark it as moving.
void CharacterController::SimulationFilter(int& group, int& mask, int& flags) const {
    group = PhysicsWorld::kCharacterGroup;
    mask = PhysicsWorld::kDynamicGroup | PhysicsWorld::kTriggerGroup;
    flags = btCollisionObject::CF_KINEMATIC_OBJECT;
}

}  // namespace engine
