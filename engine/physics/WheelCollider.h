#pragma once
// A wheel on a rigid body, driven by Bullet's ray-cast vehicle: a ray from the wheel's
// position down the transform's -y finds the ground; a spring holds the body up; motor and
// brake torques and the steer angle act where the wheel touches. Needs a Rigidbody on the
// object or an ancestor. Casts do not hit wheels.
#include "engine/physics/Collider.h"

namespace engine {

// The suspension spring: force per metre of compression, damping per metre per second,
// and the rest position (0 = fully extended, 1 = fully compressed).
struct JointSpring {
    float spring = 35000.0f;
    float damper = 4500.0f;
    float targetPosition = 0.5f;
};

// Tyre grip. Bullet's vehicle has one friction coefficient per wheel; it is taken as
// extremumValue * stiffness of the sideways curve.
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;
};

// Where a wheel touches the ground.
struct WheelHit {
    Vector3 point;
    Vector3 normal;
    Ref<Collider> collider;
    float force = 0.0f;  // suspension force, newtons
};

class WheelCollider : public Collider {
public:
    // Read by every step.
    float radius = 0.5f;
    float mass = 20.0f;
    float suspensionDistance = 0.3f;
    JointSpring suspensionSpring;
    WheelFrictionCurve forwardFriction;
    WheelFrictionCurve sidewaysFriction;
    // Degrees about the transform's up axis; positive turns right.
    float steerAngle = 0.0f;
    // Newton-metres; positive drives forward (+z).
    float motorTorque = 0.0f;
    float brakeTorque = 0.0f;

    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& center);

    bool isGrounded() const;
    // Revolutions per minute over the last step.
    float rpm() const;
    // The wheel's centre and rotation (steer and spin included), for placing its mesh.
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;
    bool GetGroundHit(WheelHit& hit) const;

    // ---- engine side ----
    bool RaycastShape(const Vector3&, const Vector3&, float, RaycastHit&) const override {
        return false;
    }
    Vector3 ClosestPointOnShape(const Vector3& position) const override;
    bool ridesInBody() const override { return false; }
    bool hasShape() const override { return false; }
    // The wheel's index in its body's vehicle, or -1.
    int wheelIndex = -1;

protected:
    Vector3 localCenter() const override { return center_; }
    std::unique_ptr<btCollisionShape> CreateShape() const override;
    Bounds ComputeBounds() const override;
    void OnBodyChanged(PhysicsWorld& world, Rigidbody* previous, Rigidbody* next) override;

private:
    Vector3 center_;
};

}  // namespace engine
