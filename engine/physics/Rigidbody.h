#pragma once
// A body the simulation moves: its colliders (on its object and on children without a
// body of their own) make one compound shape. Each fixed step writes the body's pose back
// to its transform; moving the transform from code teleports the body.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyConstraints.h"

class btCompoundShape;
class btRigidBody;

namespace engine {

class Collider;
class PhysicsWorld;
class Transform;
class WheelVehicle;

class Rigidbody : public Component {
public:
    Rigidbody();
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    // Kilograms; at least 1e-7.
    float mass() const { return mass_; }
    void SetMass(float mass);
    // Linear and angular damping per second (0 = none).
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    // A kinematic body is moved by its transform (or MovePosition) and pushes dynamic
    // bodies without being pushed.
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);

    Vector3 velocity() const;
    void SetVelocity(const Vector3& velocity);
    // Radians per second about each world axis.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& velocity);
    // The body's pose as the simulation has it (the transform's, after a step).
    Vector3 position() const;
    Quaternion rotation() const;
    // Local to the transform, and in world space.
    Vector3 centerOfMass() const { return centerOfMass_; }
    Vector3 worldCenterOfMass() const;

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddForce(float x, float y, float z, ForceMode mode = ForceMode::Force) {
        AddForce(Vector3(x, y, z), mode);
    }
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // A force at a world point: it pushes and turns the body.
    void AddForceAtPosition(const Vector3& force, const Vector3& position,
                            ForceMode mode = ForceMode::Force);
    // Velocity of a world point moving with the body.
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    // Moves the body to the pose during the next step (kinematic bodies carry what they
    // touch along; dynamic bodies are placed there).
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    // ---- engine side ----------------------------------------------------------------
    btRigidBody* bulletBody() const { return state_.body.get(); }
    const std::vector<Collider*>& colliders() const { return state_.colliders; }
    // The collider behind a child of the compound shape (Bullet reports child indices);
    // the first child for an index Bullet did not fill in.
    Collider* compoundChild(int index) const;
    void AttachCollider(Collider* collider);
    void DetachCollider(Collider* collider);
    void MarkShapeDirty() { state_.shapeDirty = true; }
    // Before a query or step: teleports after a transform change, rebuilds the compound.
    void SyncFromTransform(PhysicsWorld& world);
    void RebuildIfDirty(PhysicsWorld& world);
    // Around a step.
    void BeforeStep(PhysicsWorld& world, float dt);
    void AfterStep(PhysicsWorld& world);
    Vector3 velocityBeforeStep() const { return state_.velocityBeforeStep; }
    WheelVehicle* vehicle() const { return state_.vehicle.get(); }
    WheelVehicle& EnsureVehicle(PhysicsWorld& world);
    void ReleaseVehicleIfUnused(PhysicsWorld& world);
    int& listIndex() { return state_.listIndex; }
    bool registered() const { return state_.listIndex >= 0; }
    void CreateBody(PhysicsWorld& world);
    void DestroyBody(PhysicsWorld& world);

protected:
    void OnActivated() override;
    void OnDeactivated() override;
    void OnDetached() override;

private:
    void ApplySettings();
    void AddToWorld(PhysicsWorld& world);
    void RemoveFromWorld(PhysicsWorld& world);
    // The body's frame (the transform's pose) as a Bullet pose of the centre of mass.
    void PlaceAtTransform(bool keepVelocity);

    struct State {
        State();
        State(const State&);
        State& operator=(const State&);
        ~State();
        std::unique_ptr<btRigidBody> body;
        std::unique_ptr<btCompoundShape> compound;
        std::unique_ptr<WheelVehicle> vehicle;
        std::vector<Collider*> colliders;
        std::vector<Collider*> compoundChildren;  // as in the compound, null once detached
        std::uint64_t version = 0;
        std::optional<Vector3> movePosition;
        std::optional<Quaternion> moveRotation;
        Vector3 velocityBeforeStep;
        int listIndex = -1;
        bool shapeDirty = true;
        bool inWorld = false;
        bool kinematicInWorld = false;
    };

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    Vector3 centerOfMass_;
    State state_;
};

}  // namespace engine
