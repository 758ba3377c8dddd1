#pragma once
// The first-person walk rig: on an object with a character controller and an audio source,
// with the main camera under it. Movement comes from the virtual input's axes and jump
// button (run while left shift is held), look from LookRotator. Input and look run every
// frame, movement every physics step; walking into a loose body pushes it.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "game/figures/LookRotator.h"

namespace blockbox {

class WalkController : public engine::Behaviour {
public:
    // The share of the rig's velocity a pushed body gets as an impulse.
    static constexpr float pushShare = 0.1f;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;

    bool walking = true;
    float walkSpeed = 2.0f;
    float runSpeed = 4.0f;
    float jumpSpeed = 4.5f;
    float groundHoldSpeed = 2.0f;
    float gravityFactor = 1.6f;
    LookRotator look;
    engine::Ref<engine::AudioClip> jumpClip;
    engine::Ref<engine::AudioClip> landClip;
    engine::Ref<engine::Camera> camera;
    bool jumpRequested = false;
    engine::Vector2 moveInput;
    engine::Vector3 moveVelocity;
    engine::Ref<engine::CharacterController> characterController;
    engine::Ref<engine::AudioSource> audioSource;
    engine::CollisionFlags lastMoveFlags = engine::CollisionFlags::None;
    bool wasGrounded = false;
    bool inJump = false;

private:
    float ReadInput();
    void PlayClip(const engine::Ref<engine::AudioClip>& clip);
};

}  // namespace blockbox
