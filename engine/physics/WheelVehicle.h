#pragma once
// Engine side: a rigid body's wheels as one Bullet ray-cast vehicle. Before every step the
// wheel settings are pushed into Bullet and the vehicle runs (rays, springs, tyres); the
// wheel set is rebuilt when wheels come or go or the body's compound (and so its centre of
// mass) changes.
#include <memory>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class btRaycastVehicle;

namespace engine {

class PhysicsWorld;
class Rigidbody;
class WheelCollider;
struct WheelHit;

class WheelVehicle {
public:
    WheelVehicle(Rigidbody& body, PhysicsWorld& world);
    ~WheelVehicle();
    WheelVehicle(const WheelVehicle&) = delete;
    WheelVehicle& operator=(const WheelVehicle&) = delete;

    void AddWheel(WheelCollider* wheel);
    void RemoveWheel(WheelCollider* wheel);
    int wheelCount() const { return static_cast<int>(wheels_.size()); }
    void MarkWheelsDirty() { dirty_ = true; }

    void BeforeStep(PhysicsWorld& world, float dt);
    // Leaves the simulation (before the body goes).
    void Detach(PhysicsWorld& world);

    bool IsGrounded(const WheelCollider& wheel) const;
    float Rpm(const WheelCollider& wheel) const;
    bool WorldPose(const WheelCollider& wheel, Vector3& position, Quaternion& rotation) const;
    bool GroundHit(const WheelCollider& wheel, WheelHit& hit) const;

private:
    class Raycaster;

    void Rebuild(PhysicsWorld& world);
    int IndexOf(const WheelCollider& wheel) const;

    Rigidbody& body_;
    std::unique_ptr<Raycaster> raycaster_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
    std::vector<WheelCollider*> wheels_;
    float lastStep_ = 0.0f;
    bool dirty_ = true;
};

}  // namespace engine
