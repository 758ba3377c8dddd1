/*
 * Splits walking between two callbacks: Update turns the look, stores a jump press and notices
 * landings and edges, while FixedUpdate reads the movement input, builds moveVelocity and moves
 * the controller. They share jumpRequested, inJump and moveVelocity, and the contact callback uses
 * moveVelocity again to push loose bodies.
 */
#include "game/figures/WalkController.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/figures/FigureNames.h"
#include "game/figures/InputRegistry.h"

using namespace engine;

namespace blockbox {

void WalkController::Start() {
    characterController = GetComponent<CharacterController>();
    camera = Camera::main();
    inJump = false;
    audioSource = GetComponent<AudioSource>();
    if (camera) {
        look.Begin(*transform(), *camera->transform());
    }
}

void WalkController::Update() {
    if (camera) {
        look.ApplyLook(*transform(), *camera->transform());
    }
    // The press is kept until a grounded physics step uses it, since a frame may pass without a
    // physics step and the press would be lost. One made in the air stays set as well and jumps
    // after landing.
    if (!jumpRequested) {
        jumpRequested = InputRegistry::GetButtonDown(FigureNames::jumpInputName);
    }
    if (!characterController) {
        return;
    }
    const bool grounded = characterController->isGrounded();
    // Comparing with the previous frame plays the landing clip once per touchdown.
    if (!wasGrounded && grounded) {
        PlayClip(landClip);
        moveVelocity.y = 0.0f;
        inJump = false;
    }
    // inJump keeps a real jump out of this branch, or its upward speed would be wiped as it leaves
    // the ground.
    if (!grounded && !inJump && wasGrounded) {
        moveVelocity.y = 0.0f;  // walked off an edge: fall from rest
    }
    wasGrounded = grounded;
}

float WalkController::ReadInput() {
    const float h = InputRegistry::GetAxis(FigureNames::horizontalInputName);
    const float v = InputRegistry::GetAxis(FigureNames::verticalInputName);
    walking = !Input::GetKey(KeyCode::LeftShift);
    moveInput = Vector2(h, v);
    // Only long inputs are shortened: (1, 1) becomes about (0.71, 0.71).
    if (moveInput.sqrMagnitude() > 1.0f) {
        moveInput = moveInput.normalized();
    }
    return walking ? walkSpeed : runSpeed;
}

void WalkController::FixedUpdate() {
    const float speed = ReadInput();
    if (!characterController) {
        return;
    }
    Transform& rig = *transform();
    Vector3 desired = rig.forward() * moveInput.y + rig.right() * moveInput.x;
    RaycastHit hit;
    Vector3 normal;
    if (Physics::SphereCast(rig.position(), characterController->radius(), Vector3::down(), hit,
                            characterController->height() * 0.5f, Physics::kAllLayers,
                            QueryTriggerInteraction::Ignore)) {
        normal = hit.normal;
    }
    // Normalising makes the speed independent of how far the stick is pushed. Only x and z of the
    // slope direction are used, so on a 30 degree climb the horizontal speed is about 0.87 of the
    // full one.
    desired = Vector3::ProjectOnPlane(desired, normal).normalized();
    moveVelocity.x = desired.x * speed;
    moveVelocity.z = desired.z * speed;
    if (characterController->isGrounded()) {
        // A steady downward speed holds the rig against the ground; a jump replaces it in the same
        // step.
        moveVelocity.y = -groundHoldSpeed;
        if (jumpRequested) {
            moveVelocity.y = jumpSpeed;
            PlayClip(jumpClip);
            jumpRequested = false;
            inJump = true;
        }
    } else {
        moveVelocity += Physics::gravity() * gravityFactor * Time::fixedDeltaTime();
    }
    lastMoveFlags = characterController->Move(moveVelocity * Time::fixedDeltaTime());
    // ApplyLook does this too, but runs only when there is a camera.
    look.RefreshPointerLock();
}

void WalkController::OnControllerColliderHit(const ControllerColliderHit& hit) {
    Ref<Rigidbody> body = hit.collider ? hit.collider->attachedRigidbody() : Ref<Rigidbody>();
    // A contact below the rig (standing on the body) never pushes. The move's flags say
    // Below for a whole move that also met a side, so the contact's own normal tells.
    const bool below = hit.normal.y > 0.7f;
    if (below || !body || body->isKinematic()) {
        return;
    }
    // The velocity the rig asked for: the controller's own is what the body already let it
    // move, next to nothing while the body holds it back.
    const Vector3 push(moveVelocity.x, 0.0f, moveVelocity.z);
    body->AddForceAtPosition(push * pushShare, hit.point, ForceMode::Impulse);
}

void WalkController::PlayClip(const Ref<AudioClip>& clip) {
    if (audioSource && clip) {
        audioSource->clip = clip;
        audioSource->Play();
    }
}

}  // namespace blockbox
