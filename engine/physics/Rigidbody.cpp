// Rigidbody. Sections: life (activation hooks); properties; forces; engine side: colliders
// (which colliders make the compound); the Bullet body (creation, settings, placing,
// rebuilding the compound and centre of mass); stepping (before and after each step).
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeGeometry.h"
#include "engine/physics/WheelVehicle.h"

namespace engine {
namespace {

using bullet::FromBullet;
using bullet::ToBullet;

// The floor stays above zero because Bullet treats a body of mass 0 as immovable.
constexpr float kMinimumMass = 1e-7f;

// A value that is not a finite number would spread through the simulation and the
// broadphase; it is refused with a warning.
bool Refused(bool finite, const char* operation) {
    // True means the caller must drop the value. Most callers test this last in an || chain, so a
    // call that is skipped anyway, for lack of a body or because the body is kinematic, logs no
    // warning.
    if (finite) {
        return false;
    }
    Debug::LogWarning(std::string("Rigidbody.") + operation +
                      ": ignored a value that is not a finite number");
    return true;
}

// Damping per second as Bullet's per-step factor: v *= (1 - d)^dt.
float DampingFactor(float drag) {
    // With d = 1 - e^-drag, Bullet's (1 - d)^dt becomes e^(-drag * dt), so the decay does not
    // depend on the step length. Drag 1 gives d = 0.632, and a step of 0.02 s keeps e^-0.02 = 0.98
    // of the velocity. The result stays within 0 to 1, the range Bullet accepts.
    return 1.0f - std::exp(-std::max(0.0f, drag));
}

}  // namespace

Rigidbody::State::State() = default;
// Bullet objects belong to one live component; a copy starts without any.
Rigidbody::State::State(const State&) {}
// Assignment leaves the target's own Bullet objects in place and takes nothing from the source, so
// two components cannot end up owning one body.
Rigidbody::State& Rigidbody::State::operator=(const State&) {
    return *this;
}
// Destroying the unique_ptr members needs the complete Bullet and WheelVehicle types, which this
// file includes.
Rigidbody::State::~State() = default;

Rigidbody::Rigidbody() = default;

// Only the settings are copied. The centre of mass is left out because RebuildIfDirty works it out
// from the colliders attached to the copy.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      mass_(other.mass_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      useGravity_(other.useGravity_),
      isKinematic_(other.isKinematic_),
      constraints_(other.constraints_) {}

Rigidbody::~Rigidbody() {
    // The world keeps plain pointers to its bodies, so this one has to leave the lists before its
    // memory goes.
    if (registered()) {
        PhysicsWorld::Get().RemoveBody(this);
    }
}

// ---- life ------------------------------------------------------------------------------

void Rigidbody::OnActivated() {
    PhysicsWorld::Get().AddBody(this);
}

void Rigidbody::OnDeactivated() {
    PhysicsWorld::Get().RemoveBody(this);
}

void Rigidbody::OnDetached() {
    PhysicsWorld::Get().RemoveBody(this);
}

// ---- properties ------------------------------------------------------------------------

void Rigidbody::SetMass(float mass) {
    // Written as a negated >= so that NaN is caught too: every comparison with NaN is false, and a
    // plain mass < kMinimumMass would let it through.
    if (!(mass >= kMinimumMass)) {
        Debug::LogWarning("Rigidbody.mass must be at least 1e-7; using 1e-7");
        mass = kMinimumMass;
    }
    mass_ = mass;
    // Does nothing while there is no body; the stored value then takes effect when CreateBody
    // applies the settings.
    ApplySettings();
}

void Rigidbody::SetDrag(float drag) {
    // The argument order matters: std::max returns its first argument when the comparison fails,
    // so NaN becomes 0 here, as negative drag does.
    drag_ = std::max(0.0f, drag);
    ApplySettings();
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = std::max(0.0f, drag);
    ApplySettings();
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    ApplySettings();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (kinematic == isKinematic_) {
        return;
    }
    isKinematic_ = kinematic;
    if (state_.inWorld) {
        // Group and mask change with the kind of body: re-enter the world.
        PhysicsWorld& world = PhysicsWorld::Get();
        // The order matters. Bullet fixes the filter group when a body is added and reads its
        // collision flags at that moment, so the body leaves first, ApplySettings switches flags
        // and mass, and only then does it go back in.
        RemoveFromWorld(world);
        ApplySettings();
        AddToWorld(world);
    }
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    ApplySettings();
}

Vector3 Rigidbody::velocity() const {
    return state_.body ? FromBullet(state_.body->getLinearVelocity()) : Vector3::zero();
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    // Without a body the value is dropped, not kept for a body created later.
    if (!state_.body || isKinematic_ || Refused(geometry::Finite(velocity), "velocity")) {
        return;
    }
    state_.body->setLinearVelocity(ToBullet(velocity));
    // Setting zero does not wake the body, so code that clears the velocity every frame lets it
    // stay asleep.
    if (velocity.sqrMagnitude() > 0.0f) {
        state_.body->activate(true);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    return state_.body ? FromBullet(state_.body->getAngularVelocity()) : Vector3::zero();
}

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
    if (!state_.body || isKinematic_ || Refused(geometry::Finite(velocity), "angularVelocity")) {
        return;
    }
    state_.body->setAngularVelocity(ToBullet(velocity));
    if (velocity.sqrMagnitude() > 0.0f) {
        state_.body->activate(true);
    }
}

Vector3 Rigidbody::position() const {
    if (!state_.body) {
        return gameObjectPtr()->transformPtr()->position();
    }
    const btTransform& pose = state_.body->getWorldTransform();
    // Bullet's origin is the centre of mass, so the pose obeys origin = position + rotation *
    // centerOfMass_. PlaceAtTransform and BeforeStep write it that way; this method and AfterStep
    // undo it. With centerOfMass_ (0, 1, 0) and an unturned body at origin (5, 3, 0), the position
    // is (5, 2, 0).
    return FromBullet(pose.getOrigin()) - FromBullet(pose.getRotation()) * centerOfMass_;
}

Quaternion Rigidbody::rotation() const {
    if (!state_.body) {
        return gameObjectPtr()->transformPtr()->rotation();
    }
    return FromBullet(state_.body->getWorldTransform().getRotation());
}

Vector3 Rigidbody::worldCenterOfMass() const {
    if (!state_.body) {
        return gameObjectPtr()->transformPtr()->position() +
               gameObjectPtr()->transformPtr()->rotation() * centerOfMass_;
    }
    return FromBullet(state_.body->getCenterOfMassPosition());
}

// ---- forces ----------------------------------------------------------------------------

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!state_.body || isKinematic_ || Refused(geometry::Finite(force), "AddForce")) {
        return;
    }
    btVector3 value = ToBullet(force);
    // Forces add up and act over the coming step, while impulses change the velocity at once.
    // Bullet divides both by the mass, so the modes that ignore mass multiply by it first: for
    // mass 2, a VelocityChange of 3 becomes an impulse of 6 and adds exactly 3.
    switch (mode) {
        case ForceMode::Force:
            state_.body->applyCentralForce(value);
            break;
        case ForceMode::Acceleration:
            state_.body->applyCentralForce(value * mass_);
            break;
        case ForceMode::Impulse:
            state_.body->applyCentralImpulse(value);
            break;
        case ForceMode::VelocityChange:
            state_.body->applyCentralImpulse(value * mass_);
            break;
    }
    // A sleeping body is not integrated, so the push would have no effect without this. It also
    // restarts the timer that leads to sleep.
    state_.body->activate(true);
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
    // Turned by the transform's rotation and not the body's, so a turn made by code since the last
    // sync already counts.
    AddForce(gameObjectPtr()->transformPtr()->rotation() * force, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!state_.body || isKinematic_ || Refused(geometry::Finite(torque), "AddTorque")) {
        return;
    }
    btVector3 value = ToBullet(torque);
    // Modes that ignore mass scale by the world inertia tensor.
    btMatrix3x3 inertia = state_.body->getInvInertiaTensorWorld();
    // Despite its name, the matrix holds the inverse tensor. Inverting it gives the inertia, which
    // cancels Bullet's own multiplication by the inverse: with an inverse of 0.5 about Y, a value
    // of 4 becomes a torque of 8 and again an angular acceleration of 4. A determinant near zero
    // cannot be inverted usefully, so the value then passes unscaled.
    bool invertible = std::fabs(inertia.determinant()) > 1e-20f;
    if ((mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) && invertible) {
        value = inertia.inverse() * value;
    }
    switch (mode) {
        case ForceMode::Force:
        case ForceMode::Acceleration:
            state_.body->applyTorque(value);
            break;
        case ForceMode::Impulse:
        case ForceMode::VelocityChange:
            state_.body->applyTorqueImpulse(value);
            break;
    }
    state_.body->activate(true);
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
    AddTorque(gameObjectPtr()->transformPtr()->rotation() * torque, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    if (!state_.body || isKinematic_ || Refused(geometry::Finite(force), "AddForceAtPosition") ||
        Refused(geometry::Finite(position), "AddForceAtPosition")) {
        return;
    }
    btVector3 value = ToBullet(force);
    // Bullet wants the offset from the centre of mass, in world axes. The mass-free modes below
    // cancel the mass only; how much the body turns still depends on its inertia.
    btVector3 arm = ToBullet(position) - state_.body->getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force:
            state_.body->applyForce(value, arm);
            break;
        case ForceMode::Acceleration:
            state_.body->applyForce(value * mass_, arm);
            break;
        case ForceMode::Impulse:
            state_.body->applyImpulse(value, arm);
            break;
        case ForceMode::VelocityChange:
            state_.body->applyImpulse(value * mass_, arm);
            break;
    }
    state_.body->activate(true);
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    if (!state_.body) {
        return Vector3::zero();
    }
    // The result is linear velocity + angular velocity x arm. Spinning at (0, 0, 2), a point at
    // arm (1, 0, 0) gains (0, 2, 0).
    btVector3 arm = ToBullet(worldPoint) - state_.body->getCenterOfMassPosition();
    return FromBullet(state_.body->getVelocityInLocalPoint(arm));
}

void Rigidbody::MovePosition(const Vector3& position) {
    if (Refused(geometry::Finite(position), "MovePosition")) {
        return;
    }
    // The request waits for the next BeforeStep, and a later call before then replaces it. Waking
    // matters because AfterStep skips sleeping dynamic bodies, so the transform would not follow
    // the move.
    state_.movePosition = position;
    WakeUp();
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    if (Refused(geometry::Finite(rotation), "MoveRotation")) {
        return;
    }
    state_.moveRotation = rotation.normalized();
    WakeUp();
}

void Rigidbody::Sleep() {
    if (!state_.body || isKinematic_) {
        return;
    }
    // The velocities are cleared first so that the body does not resume its old motion when
    // something wakes it.
    state_.body->setLinearVelocity(btVector3(0, 0, 0));
    state_.body->setAngularVelocity(btVector3(0, 0, 0));
    state_.body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (state_.body) {
        state_.body->activate(true);
    }
}

bool Rigidbody::IsSleeping() const {
    return state_.body && state_.body->getActivationState() == ISLAND_SLEEPING;
}

// ---- engine side: colliders --------------------------------------------------------

Collider* Rigidbody::compoundChild(int index) const {
    // A slot can be null after DetachCollider, and the index can be out of range, so the first
    // live child stands in. With children {A, null, C}, index 2 gives C, while 1 and -1 both give
    // A. The result is null only when no live child remains.
    const auto& children = state_.compoundChildren;
    if (index >= 0 && index < static_cast<int>(children.size()) && children[index]) {
        return children[index];
    }
    for (Collider* child : children) {
        if (child) {
            return child;
        }
    }
    return nullptr;
}

void Rigidbody::AttachCollider(Collider* collider) {
    // Attaching a collider twice keeps one entry, so the compound does not get its shape twice,
    // but the rebuild is requested either way.
    if (std::find(state_.colliders.begin(), state_.colliders.end(), collider) ==
        state_.colliders.end()) {
        state_.colliders.push_back(collider);
    }
    state_.shapeDirty = true;
}

void Rigidbody::DetachCollider(Collider* collider) {
    std::erase(state_.colliders, collider);
    // The slot is nulled, not erased: positions here match Bullet's child indices until
    // RebuildIfDirty empties both, and erasing would make later indices name the wrong collider.
    std::replace(state_.compoundChildren.begin(), state_.compoundChildren.end(), collider,
                 static_cast<Collider*>(nullptr));
    state_.shapeDirty = true;
}

// ---- engine side: the Bullet body ------------------------------------------------

void Rigidbody::CreateBody(PhysicsWorld& world) {
    // The compound starts empty and is filled by RebuildIfDirty, which the shapeDirty flag below
    // requests. The body holds only a plain pointer to it, so it must outlive the body.
    state_.compound = std::make_unique<btCompoundShape>(true, 4);
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, state_.compound.get(),
                                                  btVector3(1, 1, 1));
    state_.body = std::make_unique<btRigidBody>(info);
    btRigidBody& body = *state_.body;
    body.setUserPointer(this);
    body.setUserIndex(PhysicsWorld::kBodyTag);
    // Makes Bullet call the global contact-added callback for contacts that involve this body.
    body.setCollisionFlags(body.getCollisionFlags() |
                           btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    body.setSleepingThresholds(0.1f, 0.1f);
    state_.shapeDirty = true;
    // Recording the version now keeps SyncFromTransform from taking the starting pose for a move.
    // Placing comes before AddToWorld so that the body enters the broadphase at its real position.
    state_.version = gameObjectPtr()->transformPtr()->worldVersion();
    PlaceAtTransform(false);
    ApplySettings();
    AddToWorld(world);
}

void Rigidbody::DestroyBody(PhysicsWorld& world) {
    // Taken down from user to used: the vehicle refers to the body, the world points at the body,
    // and the body points at the compound. The child shapes survive, as a Bullet compound does not
    // own them.
    if (state_.vehicle) {
        state_.vehicle->Detach(world);
        state_.vehicle.reset();
    }
    RemoveFromWorld(world);
    state_.body.reset();
    state_.compound.reset();
    state_.colliders.clear();
    state_.compoundChildren.clear();
    state_.movePosition.reset();
    state_.moveRotation.reset();
}

void Rigidbody::AddToWorld(PhysicsWorld& world) {
    if (!state_.body || state_.inWorld) {
        return;
    }
    // Bullet's default filter needs each side's mask to accept the other's group. The kinematic
    // mask is 1 | 64 = 65, which shares no bit with static (2), kinematic (4) or character (32),
    // so those pairs are left out even if the other side accepts all groups.
    int group = isKinematic_ ? PhysicsWorld::kKinematicGroup : PhysicsWorld::kDynamicGroup;
    int mask = isKinematic_ ? (PhysicsWorld::kDynamicGroup | PhysicsWorld::kTriggerGroup)
                            : btBroadphaseProxy::AllFilter;
    world.simulation().addRigidBody(state_.body.get(), group, mask);
    // Adding resets the gravity to the world's.
    ApplySettings();
    state_.inWorld = true;
    state_.kinematicInWorld = isKinematic_;
}

void Rigidbody::RemoveFromWorld(PhysicsWorld& world) {
    if (!state_.body || !state_.inWorld) {
        return;
    }
    world.simulation().removeRigidBody(state_.body.get());
    state_.inWorld = false;
}

void Rigidbody::ApplySettings() {
    if (!state_.body) {
        return;
    }
    btRigidBody& body = *state_.body;
    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (isKinematic_) {
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Mass 0 gives an inverse mass of 0, so contacts and forces cannot push the body; only its
        // poses move it.
        body.setMassProps(0.0f, btVector3(0, 0, 0));
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.setCollisionFlags(flags);
        btVector3 inertia(mass_ / 6.0f, mass_ / 6.0f, mass_ / 6.0f);  // a unit cube's
        // An empty compound has no extent to derive an inertia from, so the cube's m * (1 + 1) /
        // 12 = m / 6 stays: 0.5 for mass 3.
        if (state_.compound && state_.compound->getNumChildShapes() > 0) {
            state_.compound->calculateLocalInertia(mass_, inertia);
        }
        body.setMassProps(mass_, inertia);
        // Bullet ignores ordinary state changes while deactivation is disabled, so leaving the
        // kinematic state must be forced. Other states are left alone, so changing the drag does
        // not wake a sleeper.
        if (body.getActivationState() == DISABLE_DEACTIVATION) {
            body.forceActivationState(ACTIVE_TAG);
        }
    }
    body.setDamping(DampingFactor(drag_), DampingFactor(angularDrag_));
    // The flag stops Bullet from giving the body the world's gravity again when it is added or
    // when the world's gravity changes.
    if (useGravity_) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(ToBullet(PhysicsWorld::Get().gravity()));
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    // Returns the axis factor, so a frozen axis yields 0. FreezePositionY alone gives (1, 0, 1),
    // and forces and impulses along Y, gravity included, are scaled to nothing.
    auto frozen = [this](RigidbodyConstraints flag) {
        return HasFlag(constraints_, flag) ? 0.0f : 1.0f;
    };
    body.setLinearFactor(btVector3(frozen(RigidbodyConstraints::FreezePositionX),
                                   frozen(RigidbodyConstraints::FreezePositionY),
                                   frozen(RigidbodyConstraints::FreezePositionZ)));
    body.setAngularFactor(btVector3(frozen(RigidbodyConstraints::FreezeRotationX),
                                    frozen(RigidbodyConstraints::FreezeRotationY),
                                    frozen(RigidbodyConstraints::FreezeRotationZ)));
    // setMassProps changes only the local inertia; this refreshes the world tensor that the solver
    // and AddTorque read.
    body.updateInertiaTensor();
}

void Rigidbody::PlaceAtTransform(bool keepVelocity) {
    if (!state_.body) {
        return;
    }
    Transform* transform = gameObjectPtr()->transformPtr();
    Quaternion rotation = transform->rotation().normalized();
    if (!geometry::Finite(transform->position()) || !geometry::Finite(rotation)) {
        return;  // the body stays where it is; its colliders say why
    }
    btTransform pose = ToBullet(transform->position() + rotation * centerOfMass_, rotation);
    state_.body->setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the gap between its interpolation pose and
    // its world pose. Setting both makes this a jump and not a very fast sweep that would fling
    // whatever it touches.
    state_.body->setInterpolationWorldTransform(pose);
    if (!keepVelocity) {
        state_.body->setLinearVelocity(btVector3(0, 0, 0));
        state_.body->setAngularVelocity(btVector3(0, 0, 0));
    }
    if (state_.inWorld) {
        // The broadphase box exists only while the body is in the world, and it must follow the
        // new pose for contacts to be found there.
        PhysicsWorld::Get().simulation().updateSingleAabb(state_.body.get());
    }
}

void Rigidbody::SyncFromTransform(PhysicsWorld&) {
    if (!state_.body) {
        return;
    }
    std::uint64_t version = gameObjectPtr()->transformPtr()->worldVersion();
    if (version == state_.version) {
        return;
    }
    // Code moved the transform: the body goes there, keeping its velocity.
    state_.version = version;
    PlaceAtTransform(true);
    state_.body->activate(true);
}

void Rigidbody::RebuildIfDirty(PhysicsWorld& world) {
    if (!state_.body || !state_.shapeDirty) {
        return;
    }
    state_.shapeDirty = false;
    btCompoundShape& compound = *state_.compound;
    // Removing from the end is cheap, because Bullet fills a removed slot with the last child.
    while (compound.getNumChildShapes() > 0) {
        compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
    }
    state_.compoundChildren.clear();

    // The centre of mass: the parts' centres weighted by the volume of their boxes.
    Vector3 weighted;
    float totalWeight = 0.0f;
    int parts = 0;
    for (Collider* collider : state_.colliders) {
        if (!collider->ridesInBody() || !collider->shape()) {
            continue;
        }
        btVector3 min, max;
        btTransform local(ToBullet(collider->bodyLocalRotation()),
                          ToBullet(collider->bodyLocalPosition()));
        collider->shape()->getAabb(local, min, max);
        btVector3 size = max - min;
        // The box is aligned to the body's axes, so a part turned inside the body can weigh more
        // than its own volume. The floor keeps flat parts from making the total weight zero. Boxes
        // of volume 1 at x = 0 and volume 2 at x = 3 give a centre of (0 + 6) / 3 = 2.
        float weight = std::max(size.x() * size.y() * size.z(), 1e-9f);
        weighted += FromBullet((min + max) * 0.5f) * weight;
        totalWeight += weight;
        ++parts;
    }
    centerOfMass_ = parts > 0 ? weighted / totalWeight : Vector3::zero();
    // A second pass, since child offsets need the finished centre of mass. In the example above
    // the parts land at x = -2 and x = 1.
    for (Collider* collider : state_.colliders) {
        if (!collider->ridesInBody() || !collider->shape()) {
            continue;
        }
        btTransform local(ToBullet(collider->bodyLocalRotation()),
                          ToBullet(collider->bodyLocalPosition() - centerOfMass_));
        // Both lists grow together, which makes compoundChildren[i] the collider of Bullet's child
        // i.
        compound.addChildShape(local, collider->shape());
        state_.compoundChildren.push_back(collider);
    }
    // Adding children only grows the compound's bounds, so they are fitted again in case the old
    // parts reached further.
    compound.recalculateLocalAabb();
    // The centre of mass may have shifted, so the body is placed again to keep the object itself
    // where it was. The settings follow because the inertia depends on the new children.
    PlaceAtTransform(true);
    ApplySettings();
    // PlaceAtTransform returns before its own box update when the transform is not finite, so the
    // new shape's box is refreshed here as well.
    if (state_.inWorld) {
        world.simulation().updateSingleAabb(state_.body.get());
    }
    if (state_.vehicle) {
        state_.vehicle->MarkWheelsDirty();
    }
}

// ---- engine side: stepping -----------------------------------------------------------

void Rigidbody::BeforeStep(PhysicsWorld& world, float dt) {
    if (!state_.body) {
        return;
    }
    state_.velocityBeforeStep = velocity();
    if (state_.movePosition || state_.moveRotation) {
        btTransform pose = state_.body->getWorldTransform();
        Quaternion rotation =
            state_.moveRotation ? *state_.moveRotation : FromBullet(pose.getRotation());
        // Whichever half was not requested comes from the current pose. A rotation alone therefore
        // turns the object about its own origin, not about its centre of mass.
        Vector3 position = state_.movePosition ? *state_.movePosition : this->position();
        pose = ToBullet(position + rotation * centerOfMass_, rotation);
        state_.body->setWorldTransform(pose);
        if (!isKinematic_) {
            // A dynamic body is placed there; a kinematic one sweeps there during the step.
            state_.body->setInterpolationWorldTransform(pose);
        }
        world.simulation().updateSingleAabb(state_.body.get());
    }
    if (state_.vehicle) {
        state_.vehicle->BeforeStep(world, dt);
    }
}

void Rigidbody::AfterStep(PhysicsWorld&) {
    if (!state_.body) {
        return;
    }
    // Read before the requests are cleared, because the test below depends on it.
    bool moved = state_.movePosition || state_.moveRotation;
    state_.movePosition.reset();
    state_.moveRotation.reset();
    // A kinematic body follows its transform, so it writes back only after a requested move. A
    // sleeping dynamic body has not moved, and skipping it leaves the transform's version
    // unchanged.
    if (isKinematic_ ? !moved : !state_.body->isActive()) {
        return;
    }
    const btTransform& pose = state_.body->getWorldTransform();
    Quaternion rotation = FromBullet(pose.getRotation());
    Transform* transform = gameObjectPtr()->transformPtr();
    transform->SetPositionAndRotation(FromBullet(pose.getOrigin()) - rotation * centerOfMass_,
                                      rotation);
    // Without this, the next SyncFromTransform would take the step's own write for a move by code,
    // place the body again and wake it.
    state_.version = transform->worldVersion();
}

WheelVehicle& Rigidbody::EnsureVehicle(PhysicsWorld& world) {
    if (!state_.vehicle) {
        state_.vehicle = std::make_unique<WheelVehicle>(*this, world);
    }
    return *state_.vehicle;
}

void Rigidbody::ReleaseVehicleIfUnused(PhysicsWorld& world) {
    // The vehicle is created on first use by EnsureVehicle and dropped here once its last wheel is
    // gone. As in DestroyBody, it must detach from the world before it is freed.
    if (state_.vehicle && state_.vehicle->wheelCount() == 0) {
        state_.vehicle->Detach(world);
        state_.vehicle.reset();
    }
}

}  // namespace engine
