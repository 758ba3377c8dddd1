#pragma once
// A voxel toy car on wheel colliders: driven by the arrow keys with a chase camera, or
// driving itself from waypoint to waypoint (reversing when stuck). It bursts voxels where
// it bumps into things and puts itself back on its wheels when it lands on its roof.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Camera.h"
#include "game/voxel/engine/VoxelExploder.h"

namespace blockbox {

struct CarAxle {
    engine::Ref<engine::WheelCollider> leftWheel;
    engine::Ref<engine::WheelCollider> rightWheel;
    bool hasMotor = false;
    bool hasSteering = false;
};

class DemoCarController : public engine::Behaviour {
public:
    static constexpr float stuckSpeed = 1.0f;
    static constexpr float stuckSeconds = 3.0f;
    static constexpr float reverseSeconds = 5.0f;
    static constexpr float flipAngle = 80.0f;
    static constexpr float flipWait = 3.0f;

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    // The roll of the car: how far its z angle is from level, in degrees.
    float Roll() const;
    // One frame of the self-driving steering and stuck logic; sets motor and steer.
    void DriveItself(float dt, float& motor, float& steer);

    engine::Ref<VoxelExploder> exploder;
    engine::Color bodyColour = engine::Color::white();
    bool playerControlled = false;
    std::vector<CarAxle> axles;
    float torqueLimit = 400.0f;
    float steerLimit = 30.0f;
    float turn = 0.0f;
    float flipTimer = 0.0f;
    bool isRecovering = false;
    engine::Vector3 recoverPosition;
    engine::Quaternion recoverRotation = engine::Quaternion::identity();
    engine::Ref<engine::Camera> chaseCamera;
    engine::Vector3 cameraRestPosition;
    engine::Ref<engine::Rigidbody> body;
    engine::Ref<engine::GameObject> waypoint;
    float stuckTime = 0.0f;
    float reverseTime = 0.0f;

private:
    engine::Coroutine Settle();
    void UpdateChaseCamera(float dt);
    void UpdateRecovery(float dt);
};

}  // namespace blockbox
