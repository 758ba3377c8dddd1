/*
 * Keeps a collider's Bullet objects in step with its component. Activation registers it with
 * PhysicsWorld, and property changes only mark the shape dirty until a later sync. Sync reads the
 * transform into frame_, rebuilds the shape if it is dirty or the scale changed, then places the
 * objects. A shape serves a query object for casts and, unless the collider rides in its body's
 * compound, a second object in the simulation world. Bounds, closest point and raycast sync first,
 * so they answer for the current transform.
 */
#include "engine/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeGeometry.h"

namespace engine {

// Defined here, like the destructor, because the unique_ptr members need the complete Bullet
// types, which the header only declares.
Collider::State::State() = default;
// Bullet objects belong to one live component; a copy starts without any.
Collider::State::State(const State&) {}
// Assignment keeps the target's own Bullet objects, body and list index, since the world still
// refers to them.
Collider::State& Collider::State::operator=(const State&) {
    return *this;
}
Collider::State::~State() = default;

Collider::Collider() = default;

// state_ is left out on purpose: the clone starts with list index -1, so unregistered, and with a
// dirty shape that its first sync builds.
Collider::Collider(const Collider& other)
    : Component(other),
      sharedMaterial(other.sharedMaterial),
      isTrigger_(other.isTrigger_),
      frame_(other.frame_) {}

Collider::~Collider() {
    // A collider destroyed while still listed must leave the world here, or the world would keep a
    // dangling pointer.
    if (registered()) {
        PhysicsWorld::Get().RemoveCollider(this);
    }
}

// ---- life ------------------------------------------------------------------------------

void Collider::OnActivated() {
    PhysicsWorld::Get().AddCollider(this);
}

void Collider::OnDeactivated() {
    PhysicsWorld::Get().RemoveCollider(this);
}

void Collider::OnDetached() {
    PhysicsWorld::Get().RemoveCollider(this);
}

// ---- properties ------------------------------------------------------------------------

void Collider::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_) {
        return;
    }
    isTrigger_ = trigger;
    // The flag decides both whether the collider rides in its body and which filter its simulation
    // object gets, and both are applied only during a rebuild.
    MarkShapeDirty();
}

// Builds nothing itself, so several setters in a row cost one rebuild at the next sync.
void Collider::MarkShapeDirty() {
    state_.shapeDirty = true;
    PhysicsWorld::Get().MarkDirty(*this);
}

Ref<Rigidbody> Collider::attachedRigidbody() const {
    // The stored body is meaningful only while registered; otherwise the hierarchy is searched
    // directly. When registered, pending binding changes are synced first so a reparented collider
    // does not answer with its former body.
    if (!registered()) {
        return GetComponentInParent<Rigidbody>();
    }
    PhysicsWorld& world = PhysicsWorld::Get();
    if (world.bindingsDirty()) {
        world.Sync();
    }
    return Ref<Rigidbody>(state_.body);
}

Bounds Collider::bounds() const {
    if (!registered()) {
        return Bounds(gameObjectPtr()->transformPtr()->position(), Vector3::zero());
    }
    EnsureSynced();
    return ComputeBounds();
}

Vector3 Collider::ClosestPoint(const Vector3& position) const {
    if (!registered()) {
        return position;
    }
    EnsureSynced();
    return ClosestPointOnShape(position);
}

Vector3 Collider::ClosestPointOnBounds(const Vector3& position) const {
    return bounds().ClosestPoint(position);
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    if (!registered() || !hasShape()) {
        return false;
    }
    EnsureSynced();
    Vector3 direction = ray.direction.normalized();
    // Written as a negated comparison so that a NaN distance is refused too.
    if (direction == Vector3::zero() || !(maxDistance > 0.0f)) {
        return false;
    }
    RaycastHit found;
    if (!RaycastShape(ray.origin, direction, maxDistance, found)) {
        return false;
    }
    found.collider = Ref<Collider>(const_cast<Collider*>(this));
    found.transform = transform();
    found.rigidbody = Ref<Rigidbody>(state_.body);
    // Copied only on success, so the caller's hit is untouched after a miss.
    hit = found;
    return true;
}

// ---- engine side: sync ---------------------------------------------------------------

void Collider::EnsureSynced() const {
    PhysicsWorld::Get().SyncCollider(const_cast<Collider&>(*this));
}

void Collider::Sync(PhysicsWorld& world) {
    Transform* transform = state_.transform;
    // A new parent can place the collider under a different Rigidbody, so the bindings have to be
    // worked out again.
    if (transform->parentPtr() != state_.parent) {
        world.MarkBindingsDirty();
    }
    Frame next;
    next.matrix = transform->localToWorldMatrix();
    // Upright colliders drop only the shape's rotation. Their position still goes through the full
    // matrix, so an offset center swings around with the transform.
    next.rotation = keepsUpright() ? Quaternion::identity() : transform->rotation();
    next.scale = transform->lossyScale();
    next.position = next.matrix.MultiplyPoint3x4(localCenter());
    // Returning before frame_ is written keeps the last good pose, and a dirty shape stays dirty
    // until a finite transform lets it be built. The flag limits the warning to one for each such
    // spell.
    if (!geometry::Finite(next.position) || !geometry::Finite(next.rotation) ||
        !geometry::Finite(next.scale)) {
        // Left where it was until its transform is a real place again.
        if (!state_.transformNotFinite) {
            Debug::LogWarning("Collider on \"" + gameObjectPtr()->name +
                              "\": its transform is not a finite position; it stays put");
            state_.transformNotFinite = true;
        }
        return;
    }
    state_.transformNotFinite = false;
    frame_ = next;
    // Runs before the rebuild so that anything a subclass caches from the frame is current when
    // CreateShape is called.
    OnFrameChanged();
    // Scale is built into the shape, so a change of it needs a new one; moving or turning only
    // needs the objects placed again.
    if (state_.shapeDirty || !(frame_.scale == state_.shapeScale)) {
        RebuildShape(world);
    }
    PlaceObjects(world);
}

void Collider::RebuildShape(PhysicsWorld& world) {
    state_.shapeDirty = false;
    state_.shapeScale = frame_.scale;
    // Both Bullet objects hold a raw pointer to the shape, so they leave their worlds before it is
    // given up.
    RemoveSimulationObject(world);
    if (state_.queryObject) {
        world.queries().removeCollisionObject(state_.queryObject.get());
        state_.queryObject.reset();
    }
    // Ownership passes to the world instead of the shape being deleted here, together with the
    // data it may share.
    world.Retire(std::move(state_.shape), shapeData());
    if (state_.body) {
        // The body's compound was built with the old shape and has to be rebuilt as well.
        state_.body->MarkShapeDirty();
    }
    if (!hasShape()) {
        return;
    }
    state_.shape = CreateShape();
    if (!state_.shape) {
        return;
    }
    state_.queryObject = std::make_unique<btCollisionObject>();
    btCollisionObject& query = *state_.queryObject;
    query.setCollisionShape(state_.shape.get());
    query.setUserPointer(this);
    query.setUserIndex(PhysicsWorld::kColliderTag);
    query.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    query.setWorldTransform(bullet::ToBullet(frame_.position, frame_.rotation));
    // The same group and full mask are used for any collider, which leaves the choice of what a
    // query sees to its own filter.
    world.queries().addCollisionObject(&query, btBroadphaseProxy::DefaultFilter,
                                       btBroadphaseProxy::AllFilter);
    if (!(state_.body && ridesInBody())) {
        AddSimulationObject(world);
    }
}

void Collider::PlaceObjects(PhysicsWorld& world) {
    btTransform pose = bullet::ToBullet(frame_.position, frame_.rotation);
    if (state_.queryObject) {
        state_.queryObject->setWorldTransform(pose);
        // Casts search by the broadphase box, which does not follow setWorldTransform by itself.
        world.queries().updateSingleAabb(state_.queryObject.get());
    }
    if (state_.simObject) {
        world.PlaceInSimulation(*this);
    }
    if (state_.body && ridesInBody() && state_.shape) {
        // The pose inside the body; only a change of it (not the body's own motion)
        // needs the compound rebuilt.
        Vector3 localPosition;
        Quaternion localRotation = Quaternion::identity();
        Transform* bodyTransform = state_.body->gameObjectPtr()->transformPtr();
        if (state_.transform == bodyTransform) {
            // On the body's own object the offset follows from the scaled center alone: center (0,
            // 1, 0) at scale 2 gives (0, 2, 0). This avoids the rounding of a trip through world
            // space.
            localPosition = Vector3::Scale(localCenter(), frame_.scale);
        } else {
            // For a collider on another object, the world pose is brought into the body's frame:
            // an unrotated body at (10, 0, 0) and a collider at (10, 0, 3) give (0, 0, 3).
            Quaternion inverse = Quaternion::Inverse(bodyTransform->rotation());
            localPosition = inverse * (frame_.position - bodyTransform->position());
            localRotation = inverse * frame_.rotation;
        }
        // Float noise grows with the distance from the origin; it must not count as moved.
        float tolerance = 1e-5f * (1.0f + frame_.position.magnitude());
        bool moved =
            (localPosition - state_.bodyLocalPosition).sqrMagnitude() > tolerance * tolerance ||
            std::fabs(Quaternion::Dot(localRotation, state_.bodyLocalRotation)) < 1.0f - 1e-6f;
        // The stored pose changes only here, so slow drift adds up against it and is noticed once
        // it passes the tolerance.
        if (moved) {
            state_.bodyLocalPosition = localPosition;
            state_.bodyLocalRotation = localRotation;
            state_.body->MarkShapeDirty();
        }
    }
}

// Needs an existing simObject. The interpolation pose is set along with the real one so the two do
// not disagree after a jump.
void Collider::PlaceSimulationObject(PhysicsWorld& world) {
    btTransform pose = bullet::ToBullet(frame_.position, frame_.rotation);
    state_.simObject->setWorldTransform(pose);
    state_.simObject->setInterpolationWorldTransform(pose);
    world.simulation().updateSingleAabb(state_.simObject.get());
}

void Collider::AddSimulationObject(PhysicsWorld& world) {
    // Defaults for a plain static collider; the base SimulationFilter changes them only for
    // triggers.
    int group = PhysicsWorld::kStaticGroup;
    int mask = PhysicsWorld::kDynamicGroup;
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    SimulationFilter(group, mask, flags);
    state_.simObject = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *state_.simObject;
    object.setCollisionShape(state_.shape.get());
    object.setUserPointer(this);
    object.setUserIndex(PhysicsWorld::kColliderTag);
    // The added flag makes Bullet call the global contact-added callback for contacts with this
    // object.
    object.setCollisionFlags(flags | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    if (flags & btCollisionObject::CF_KINEMATIC_OBJECT) {
        object.setActivationState(DISABLE_DEACTIVATION);
    } else {
        // Asleep, so Bullet does not recompute its box every step; the engine moves it.
        object.setActivationState(ISLAND_SLEEPING);
    }
    object.setWorldTransform(bullet::ToBullet(frame_.position, frame_.rotation));
    // Anything not static counts as moving, which covers controllers and triggers attached to a
    // body.
    state_.simObjectMoves = !(flags & btCollisionObject::CF_STATIC_OBJECT);
    world.AddSimulationObject(*this, group, mask);
}

// Triggers meet dynamic, kinematic and character objects but neither static ones nor each other.
// One with a body is kinematic because it has to follow that body.
void Collider::SimulationFilter(int& group, int& mask, int& flags) const {
    if (isTrigger_) {
        group = PhysicsWorld::kTriggerGroup;
        mask = PhysicsWorld::kDynamicGroup | PhysicsWorld::kKinematicGroup |
               PhysicsWorld::kCharacterGroup;
        flags = btCollisionObject::CF_NO_CONTACT_RESPONSE |
                (state_.body ? btCollisionObject::CF_KINEMATIC_OBJECT
                             : btCollisionObject::CF_STATIC_OBJECT);
    }
}

void Collider::RemoveSimulationObject(PhysicsWorld& world) {
    if (state_.simObject) {
        // The world takes the object out while it still exists; only then is it destroyed.
        world.RemoveSimulationObject(*this);
        state_.simObject.reset();
    }
}

void Collider::SetBody(PhysicsWorld& world, Rigidbody* body) {
    if (state_.body == body) {
        return;
    }
    Rigidbody* previous = state_.body;
    if (previous) {
        // The old body lets go while state_.body still names it, and the new one is attached only
        // after the switch, so the collider is not handed to two bodies at once.
        previous->DetachCollider(this);
    }
    state_.body = body;
    state_.bodyLocalPosition = Vector3::zero();
    state_.bodyLocalRotation = Quaternion::identity();
    if (body) {
        body->AttachCollider(this);
    }
    // A changed body can move the shape between a compound and a standalone object, which only a
    // rebuild arranges.
    MarkShapeDirty();
    OnBodyChanged(world, previous, body);
}

void Collider::ReleaseObjects(PhysicsWorld& world) {
    RemoveSimulationObject(world);
    if (state_.queryObject) {
        world.queries().removeCollisionObject(state_.queryObject.get());
        state_.queryObject.reset();
    }
    // The body is detached before the shape is retired, since its compound may include that shape.
    if (Rigidbody* previous = state_.body) {
        previous->DetachCollider(this);
        state_.body = nullptr;
        OnBodyChanged(world, previous, nullptr);
    }
    world.Retire(std::move(state_.shape), shapeData());
    state_.shape.reset();
    // Makes the first sync after registering again build everything anew.
    state_.shapeDirty = true;
}

}  // namespace engine
