/*
 * Drives a voxel car from the player's axes or towards randomly chosen waypoints, rights it after
 * a flip and sets off its exploder on impact. Start fetches the parts the later methods use
 * without checking. Each Update works out motor and steering, passes them to the axles and front
 * wheel models, then advances the flip timer and the recovery. While isRecovering is set no
 * driving input is read, so motor and steering stay at zero.
 */
#include "game/voxel/examples/DemoCarController.h"

#include "engine/core/Engine.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/render/Material.h"
#include "engine/time/Time.h"
#include "game/voxel/engine/VoxelNames.h"
#include "game/voxel/engine/VoxelVolume.h"
#include "game/voxel/examples/ExampleNames.h"

namespace blockbox {

using namespace engine;

namespace {
Ref<Transform> NamedChild(const Ref<Transform>& parent, const char* path) {
    Ref<Transform> child = parent->Find(path);
    if (!child) {
        throw NullReferenceException(std::string("no child ") + path);
    }
    return child;
}
}  // namespace

void DemoCarController::Start() {
    exploder = NamedChild(transform(), ExampleNames::carExploder)->GetComponent<VoxelExploder>();
    body = GetComponent<Rigidbody>();
    StartCoroutine(Settle());
    Ref<VoxelVolume> voxels =
        NamedChild(transform(), ExampleNames::carBody)->GetComponent<VoxelVolume>();
    // A new material made from the body's own takes the colour, so other volumes sharing the
    // original are not repainted. It must be assigned before the chunks are updated below.
    Ref<Material> painted = New<Material>(voxels->Material);
    painted->SetColor(VoxelNames::tintProperty, bodyColour);
    voxels->Material = painted;
    voxels->UpdateAllChunks();
    if (playerControlled) {
        chaseCamera = NamedChild(transform(), ExampleNames::carCamera)->GetComponent<Camera>();
        cameraRestPosition = chaseCamera->transform()->localPosition();
    }
}

Coroutine DemoCarController::Settle() {
    transform()->Translate(Vector3(0, 0.01f, 0), Space::Self);
    co_yield WaitForSeconds(2.0f);
}

// Euler angles run from 0 to 360, so a slight lean can read as 350. The signed difference from 0
// turns that into -10, and the absolute value gives 10 for a lean to either side.
float DemoCarController::Roll() const {
    return std::fabs(Mathf::DeltaAngle(0.0f, transform()->eulerAngles().z));
}

void DemoCarController::Update() {
    const float dt = Time::deltaTime();
    float motor = 0.0f;
    float steer = 0.0f;
    if (!isRecovering) {
        if (playerControlled) {
            UpdateChaseCamera(dt);
            motor = torqueLimit * Input::GetAxis(ExampleNames::verticalAxis);
            steer = steerLimit * Input::GetAxis(ExampleNames::horizontalAxis);
        } else {
            DriveItself(dt, motor, steer);
        }
    }
    for (const CarAxle& axle : axles) {
        if (axle.hasSteering) {
            axle.leftWheel->steerAngle = steer;
            axle.rightWheel->steerAngle = steer;
        }
        if (axle.hasMotor) {
            axle.leftWheel->motorTorque = motor;
            axle.rightWheel->motorTorque = motor;
        }
    }
    for (const char* wheel : {ExampleNames::frontWheelLeft, ExampleNames::frontWheelRight}) {
        NamedChild(transform(), wheel)->SetLocalRotation(Quaternion::Euler(0, steer, 0));
    }
    const float roll = Roll();
    // Starts the countdown only when none is running; restarting it on each update would keep it
    // from ever reaching zero.
    if (roll > flipAngle && flipTimer <= 0.0f && !isRecovering) {
        flipTimer = flipWait;
    }
    if (flipTimer > 0.0f) {
        flipTimer -= dt;
        if (flipTimer <= 0.0f) {
            isRecovering = true;
            // The target is fixed once, two units above the place where the car lay, with its
            // pitch and heading kept and only the roll removed.
            recoverPosition = transform()->position() + Vector3(0, 2, 0);
            const Vector3 euler = transform()->eulerAngles();
            recoverRotation = Quaternion::Euler(euler.x, euler.y, 0);
        }
    }
    if (isRecovering) {
        UpdateRecovery(dt);
    }
}

void DemoCarController::UpdateChaseCamera(float dt) {
    Ref<Transform> camera = chaseCamera->transform();
    const float speed = body->velocity().magnitude();
    camera->SetLocalPosition(Vector3::Slerp(camera->localPosition(),
                                            cameraRestPosition + Vector3(turn * speed * 0.1f, 0, 0),
                                            dt * 10.0f));
    camera->SetLocalRotation(Quaternion::RotateTowards(
        camera->localRotation(), Quaternion::Euler(20, 0, turn * 5.0f), dt * 10.0f));
}

void DemoCarController::DriveItself(float dt, float& motor, float& steer) {
    if (!waypoint) {
        const auto marks = GameObject::FindGameObjectsWithTag(ExampleNames::waypointTag);
        if (!marks.empty()) {
            Ref<GameObject> pick =
                marks[static_cast<std::size_t>(Random::Range(0, static_cast<int>(marks.size())))];
            // If the car picks itself, the waypoint stays empty and the next update draws again.
            // Until one is set, motor and steer keep the zeros passed in by Update.
            if (pick != gameObject()) {
                waypoint = pick;
            }
        }
    } else {
        const Vector3 to = waypoint->transform()->position() - transform()->position();
        // The vector to the waypoint is not normalised, so for a level car this is its sideways
        // distance. A waypoint 10 ahead and 3 to the side gives a magnitude of 3, outside the band
        // of 2 in which the wheel returns towards the middle.
        const float c = Vector3::Cross(transform()->forward(), to).y;
        if (c > 2.0f) {
            turn += 0.025f;
        } else if (c < -2.0f) {
            turn -= 0.025f;
        } else if (turn < 0.0f) {
            turn += 0.1f;
        } else if (turn > 0.0f) {
            turn -= 0.1f;
        }
        turn = Mathf::Clamp(turn, -1.0f, 1.0f);
        motor = reverseTime > 0.0f ? -torqueLimit : torqueLimit;
        steer = turn * steerLimit;
    }
    // Time at or below stuckSpeed adds up, and one faster update resets it. Past stuckSeconds the
    // car reverses for reverseSeconds.
    if (body->velocity().magnitude() > stuckSpeed) {
        stuckTime = 0.0f;
    } else {
        stuckTime += dt;
        if (stuckTime > stuckSeconds) {
            stuckTime = 0.0f;
            reverseTime = reverseSeconds;
        }
    }
    if (reverseTime > 0.0f) {
        reverseTime -= dt;
    }
    // A chance of one in 500 per update drops the waypoint, so the car does not head for the same
    // one forever.
    if (Random::Range(0, 500) == 0) {
        waypoint = nullptr;
    }
}

void DemoCarController::UpdateRecovery(float dt) {
    // Physics is held off on each update of the recovery, so that gravity does not pull against
    // the positions set here.
    body->Sleep();
    body->SetUseGravity(false);
    Ref<Transform> t = transform();
    t->SetPosition(Vector3::Slerp(t->position(), recoverPosition, dt * 5.0f));
    t->SetRotation(Quaternion::Lerp(t->rotation(), recoverRotation, dt * 5.0f));
    // Each step covers only a fraction of the remaining way, so the end is judged by nearness.
    // Both position and roll must be close before gravity returns.
    if (Vector3::Distance(t->position(), recoverPosition) < 0.2f && Roll() < 5.0f) {
        isRecovering = false;
        body->WakeUp();
        body->SetUseGravity(true);
    }
}

void DemoCarController::OnCollisionEnter(const Collision& collision) {
    // Without contacts the average below would divide by zero.
    if (collision.contacts.empty()) {
        return;
    }
    Vector3 sum;
    for (const ContactPoint& contact : collision.contacts) {
        sum += contact.point;
    }
    const Vector3 centre = sum / static_cast<float>(collision.contacts.size());
    // Explode receives no position, so the exploder has to be moved first, to just above the
    // average contact point.
    exploder->transform()->SetPosition(centre + Vector3(0, 0.25f, 0));
    exploder->Explode(Vector3(0, 7, 0));
}

}  // namespace blockbox
