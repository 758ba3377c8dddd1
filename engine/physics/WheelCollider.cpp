/*
 * Ties a wheel to the vehicle of the body it hangs on and forwards state queries to it.
 * OnBodyChanged is the only place here that joins or leaves a vehicle; the pose, rpm and contact
 * calls look the vehicle up through body() each time and fall back to a default when there is
 * none.
 */
#include "engine/physics/WheelCollider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelVehicle.h"

namespace engine {

void WheelCollider::SetCenter(const Vector3& center) {
    center_ = center;
    MarkShapeDirty();
}

std::unique_ptr<btCollisionShape> WheelCollider::CreateShape() const {
    // A wheel meets the ground through its suspension ray, so Bullet gets no shape for it.
    return nullptr;
}

void WheelCollider::OnBodyChanged(PhysicsWorld& world, Rigidbody* previous, Rigidbody* next) {
    if (previous && previous->vehicle()) {
        // Leaving comes before the release so the old vehicle no longer counts this wheel, and
        // before joining, because RemoveWheel resets wheelIndex.
        previous->vehicle()->RemoveWheel(this);
        previous->ReleaseVehicleIfUnused(world);
    }
    if (next) {
        next->EnsureVehicle(world).AddWheel(this);
    }
}

bool WheelCollider::isGrounded() const {
    WheelVehicle* vehicle = body() ? body()->vehicle() : nullptr;
    return vehicle && vehicle->IsGrounded(*this);
}

float WheelCollider::rpm() const {
    WheelVehicle* vehicle = body() ? body()->vehicle() : nullptr;
    return vehicle ? vehicle->Rpm(*this) : 0.0f;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    EnsureSynced();
    WheelVehicle* vehicle = body() ? body()->vehicle() : nullptr;
    if (vehicle && vehicle->WorldPose(*this, position, rotation)) {
        return;
    }
    // No vehicle yet: hanging at full extension.
    rotation = gameObjectPtr()->transformPtr()->rotation();
    position = frame().position - gameObjectPtr()->transformPtr()->up() * suspensionDistance;
}

// On false, `hit` is left as the caller passed it.
bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    WheelVehicle* vehicle = body() ? body()->vehicle() : nullptr;
    return vehicle && vehicle->GroundHit(*this, hit);
}

// Treats the wheel as a sphere around its current centre, not as a disc, so suspension travel
// moves the result.
Vector3 WheelCollider::ClosestPointOnShape(const Vector3& position) const {
    Vector3 wheelCenter;
    Quaternion rotation;
    GetWorldPose(wheelCenter, rotation);
    Vector3 offset = position - wheelCenter;
    if (offset.magnitude() <= radius) {
        return position;
    }
    return wheelCenter + offset.normalized() * radius;
}

// The box is a cube of side 2 * radius, large enough for the wheel at any steer or spin angle.
Bounds WheelCollider::ComputeBounds() const {
    Vector3 wheelCenter;
    Quaternion rotation;
    GetWorldPose(wheelCenter, rotation);
    return Bounds(wheelCenter, Vector3(radius, radius, radius) * 2.0f);
}

}  // namespace engine
