/*
 * Runs one btRaycastVehicle for a body's wheels, by hand, ahead of the physics step. Adding or
 * removing a wheel only marks the set dirty; the next BeforeStep rebuilds the Bullet vehicle,
 * copies each collider's settings into it and updates it, which calls back into the Raycaster once
 * per wheel. Position i in wheels_, Bullet's wheel i and entry i of the ray results belong
 * together. The read methods find that index through IndexOf, so a newly added wheel has no state
 * to report until a step has run.
 */
#include "engine/physics/WheelVehicle.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SceneQueries.h"
#include "engine/physics/WheelCollider.h"

namespace engine {

using bullet::FromBullet;
using bullet::ToBullet;

// Wheel rays go through the query world, leaving out the vehicle's own colliders and
// triggers; the collider each wheel stands on is kept for GetGroundHit.
class WheelVehicle::Raycaster : public btVehicleRaycaster {
public:
    explicit Raycaster(const Rigidbody& body) : body_(body) {}

    // Bullet's vehicle tests the returned pointer only for null, to tell a hit from a miss; the
    // contact itself travels in `result`.
    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override {
        Vector3 origin = FromBullet(from);
        Vector3 along = FromBullet(to - from);
        float length = along.magnitude();
        // Added before any early return, so a miss still takes a slot and later wheels keep their
        // index.
        ground.emplace_back();
        if (length <= 0.0f) {
            return nullptr;
        }
        queries::Filter filter;
        filter.triggers = false;
        filter.excludeBody = &body_;
        RaycastHit hit;
        if (!queries::RaycastClosest(origin, along / length, length, filter, hit)) {
            return nullptr;
        }
        result.m_hitPointInWorld = ToBullet(hit.point);
        result.m_hitNormalInWorld = ToBullet(hit.normal);
        // Bullet wants the hit as a fraction of the ray: 0.2 m along a 0.8 m ray gives 0.25.
        result.m_distFraction = hit.distance / length;
        ground.back() = hit.collider;
        return hit.collider.get();
    }

    std::vector<Ref<Collider>> ground;

private:
    const Rigidbody& body_;
};

WheelVehicle::WheelVehicle(Rigidbody& body, PhysicsWorld&)
    : body_(body), raycaster_(std::make_unique<Raycaster>(body)) {}

// Defined here, where Raycaster and btRaycastVehicle are complete types. vehicle_ is declared
// after raycaster_ and so is destroyed first, which matters because it holds a raw pointer to the
// raycaster.
WheelVehicle::~WheelVehicle() = default;

void WheelVehicle::AddWheel(WheelCollider* wheel) {
    if (std::find(wheels_.begin(), wheels_.end(), wheel) == wheels_.end()) {
        wheels_.push_back(wheel);
    }
    dirty_ = true;
}

// The Bullet vehicle keeps its old wheels until the next rebuild, so the remaining colliders'
// indices still match it; the -1 makes queries for this wheel come back empty at once.
void WheelVehicle::RemoveWheel(WheelCollider* wheel) {
    std::erase(wheels_, wheel);
    wheel->wheelIndex = -1;
    dirty_ = true;
}

// Gives -1 when no vehicle is built or the stored index does not fit it. Detach leaves wheelIndex
// values in place, so callers must go through this check before touching vehicle_.
int WheelVehicle::IndexOf(const WheelCollider& wheel) const {
    if (!vehicle_ || wheel.wheelIndex < 0 || wheel.wheelIndex >= vehicle_->getNumWheels()) {
        return -1;
    }
    return wheel.wheelIndex;
}

void WheelVehicle::Detach(PhysicsWorld&) {
    if (vehicle_) {
        vehicle_.reset();
        if (btRigidBody* chassis = body_.bulletBody(); chassis && !body_.isKinematic()) {
            // Undoes the DISABLE_DEACTIVATION set by Rebuild, so the body can fall asleep again.
            chassis->forceActivationState(ACTIVE_TAG);
        }
    }
    dirty_ = true;
}

void WheelVehicle::Rebuild(PhysicsWorld& world) {
    Detach(world);
    // Must follow Detach, which sets the flag; otherwise every step would rebuild.
    dirty_ = false;
    btRigidBody* chassis = body_.bulletBody();
    if (!chassis || wheels_.empty()) {
        return;
    }
    btRaycastVehicle::btVehicleTuning tuning;
    vehicle_ = std::make_unique<btRaycastVehicle>(tuning, chassis, raycaster_.get());
    // Right, up and forward are x, y and z, as in the engine.
    vehicle_->setCoordinateSystem(0, 1, 2);
    for (std::size_t i = 0; i < wheels_.size(); ++i) {
        WheelCollider& wheel = *wheels_[i];
        wheel.wheelIndex = static_cast<int>(i);
        // Real values are pushed before every step.
        vehicle_->addWheel(btVector3(0, 0, 0), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                           std::max(0.001f, wheel.suspensionDistance), wheel.radius, tuning, false);
    }
    // Wheels do not wake a sleeping body.
    chassis->forceActivationState(DISABLE_DEACTIVATION);
}

void WheelVehicle::BeforeStep(PhysicsWorld& world, float dt) {
    if (dirty_) {
        Rebuild(world);
    }
    if (!vehicle_) {
        return;
    }
    lastStep_ = dt;
    // castRay appends, so the list has to start empty for its entries to line up with the wheels.
    raycaster_->ground.clear();
    const btTransform& chassis = body_.bulletBody()->getWorldTransform();
    // The transpose of a rotation matrix is its inverse, so this turns world directions into
    // chassis space.
    btMatrix3x3 toChassis = chassis.getBasis().transpose();
    float mass = std::max(body_.mass(), 1e-3f);
    for (std::size_t i = 0; i < wheels_.size(); ++i) {
        WheelCollider& wheel = *wheels_[i];
        btWheelInfo& info = vehicle_->getWheelInfo(static_cast<int>(i));
        const Quaternion& rotation = wheel.gameObjectPtr()->transformPtr()->rotation();
        // Taken afresh each step, so a wheel moved relative to the body, or a shifted centre of
        // mass, is picked up without a rebuild.
        info.m_chassisConnectionPointCS = chassis.invXform(ToBullet(wheel.frame().position));
        info.m_wheelDirectionCS = toChassis * ToBullet(rotation * Vector3::down());
        info.m_wheelAxleCS = toChassis * ToBullet(rotation * Vector3::left());
        float travel = std::max(0.001f, wheel.suspensionDistance);
        float target = Mathf::Clamp01(wheel.suspensionSpring.targetPosition);
        // The spring rests at the target position: travel 0.3 with target 0.5 gives 0.15 m, and
        // target 1 is held at 0.001 rather than 0.
        info.m_suspensionRestLength1 = std::max(0.001f, travel * (1.0f - target));
        info.m_maxSuspensionTravelCm = travel * 100.0f;
        info.m_wheelsRadius = std::max(0.01f, wheel.radius);
        // Bullet's spring and damper are per kilogram of chassis.
        info.m_suspensionStiffness = wheel.suspensionSpring.spring / mass;
        // The default damper of 4500 on a 1500 kg body gives 3.
        info.m_wheelsDampingCompression = wheel.suspensionSpring.damper / mass;
        info.m_wheelsDampingRelaxation = wheel.suspensionSpring.damper / mass;
        info.m_maxSuspensionForce = 1e9f;
        info.m_frictionSlip =
            wheel.sidewaysFriction.extremumValue * wheel.sidewaysFriction.stiffness;
        vehicle_->setSteeringValue(wheel.steerAngle * Mathf::Deg2Rad, static_cast<int>(i));
        // Torque over radius is the force at the tyre: 200 Nm on a 0.5 m wheel pushes with 400 N.
        // The radius used is the clamped one, so a zero radius cannot divide by zero.
        vehicle_->applyEngineForce(wheel.motorTorque / info.m_wheelsRadius, static_cast<int>(i));
        // Bullet brakes with an impulse per step.
        vehicle_->setBrake(wheel.brakeTorque / info.m_wheelsRadius * dt, static_cast<int>(i));
    }
    // Run here rather than as Bullet's action after the step, so the suspension's push
    // meets gravity within the same step and a car at rest reads zero velocity.
    vehicle_->updateVehicle(dt);
}

bool WheelVehicle::IsGrounded(const WheelCollider& wheel) const {
    int index = IndexOf(wheel);
    return index >= 0 && vehicle_->getWheelInfo(index).m_raycastInfo.m_isInContact;
}

float WheelVehicle::Rpm(const WheelCollider& wheel) const {
    int index = IndexOf(wheel);
    if (index < 0 || lastStep_ <= 0.0f) {
        return 0.0f;
    }
    // m_deltaRotation is the angle turned in one step, in radians: 0.5 over 0.02 s is 25 rad/s,
    // about 239 rpm.
    float radiansPerSecond = vehicle_->getWheelInfo(index).m_deltaRotation / lastStep_;
    return radiansPerSecond * 60.0f / (2.0f * Mathf::PI);
}

bool WheelVehicle::WorldPose(const WheelCollider& wheel, Vector3& position,
                             Quaternion& rotation) const {
    int index = IndexOf(wheel);
    if (index < 0) {
        return false;
    }
    vehicle_->updateWheelTransform(index, false);
    const btTransform& pose = vehicle_->getWheelTransformWS(index);
    position = FromBullet(pose.getOrigin());
    rotation = FromBullet(pose.getRotation());
    return true;
}

// The contact point, normal and force come from Bullet's wheel, but the collider comes from the
// raycaster's list, since Bullet does not keep it.
bool WheelVehicle::GroundHit(const WheelCollider& wheel, WheelHit& hit) const {
    int index = IndexOf(wheel);
    if (index < 0) {
        return false;
    }
    const btWheelInfo& info = vehicle_->getWheelInfo(index);
    if (!info.m_raycastInfo.m_isInContact) {
        return false;
    }
    hit.point = FromBullet(info.m_raycastInfo.m_contactPointWS);
    hit.normal = FromBullet(info.m_raycastInfo.m_contactNormalWS);
    hit.force = info.m_wheelsSuspensionForce;
    hit.collider = index < static_cast<int>(raycaster_->ground.size()) ? raycaster_->ground[index]
                                                                       : Ref<Collider>();
    return true;
}

}  // namespace engine
