/*
 * Steers the craft from two input axes, fires pooled shots and reacts to voxel contacts. Start
 * subscribes OnHit to the collision detector and looks up the exhaust exploder and the shared
 * explosion particles, which Update and OnHit then use without checks. A fatal contact deactivates
 * the object and schedules Respawn by the name bound in the constructor.
 */
#include "game/voxel/examples/ShooterCraftController.h"

#include "engine/core/Engine.h"

#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "game/voxel/engine/VoxelCollisionDetector.h"
#include "game/voxel/examples/ExampleNames.h"
#include "game/voxel/examples/ShooterProjectilePool.h"

namespace blockbox {

using namespace engine;

ShooterCraftController::ShooterCraftController() {
    DefineMethod(ExampleNames::respawnMethod, [this] { Respawn(); });
}

void ShooterCraftController::Start() {
    GetComponent<VoxelCollisionDetector>()->Subscribe(
        [this](Ref<VoxelVolume> volume, Voxel voxel, Vector3 point) {
            OnHit(volume, voxel, point);
        });
    exploder = transform()->Find(ExampleNames::exhaustPath)->GetComponent<VoxelExploder>();
    explosionParticles =
        GameObject::Find(ExampleNames::explosionParticlesName)->GetComponent<ParticleSystem>();
}

void ShooterCraftController::Update() {
    const float dt = Time::deltaTime();
    const float h = Input::GetAxis(ExampleNames::horizontalAxis);
    const float v = Input::GetAxis(ExampleNames::verticalAxis);
    // Normalizing keeps diagonal flight at the same speed as straight flight: input (1, 1) becomes
    // about (0.71, 0.71). Where only one axis is pressed, the craft moves at full speed.
    const Vector3 input = Vector3(h, v, 0).normalized();
    const float d = dt * speed;
    // This is the largest turn allowed per call, in degrees: at the default speed of 8 it comes to
    // 120 degrees per second.
    const float tilt = dt * speed * 15.0f;
    Ref<Transform> t = transform();
    auto turnTowards = [&](const Vector3& euler) {
        t->SetLocalRotation(
            Quaternion::RotateTowards(t->localRotation(), Quaternion::Euler(euler), tilt));
    };
    const Vector3 position = t->position();
    if (h > 0) {
        turnTowards(Vector3(0, 340, 0));
        if (position.x < boundX) {
            t->Translate(Vector3(input.x * d, 0, 0), Space::World);
        }
    } else if (h < 0) {
        turnTowards(Vector3(0, 20, 0));
        if (position.x > -boundX) {
            t->Translate(Vector3(input.x * d, 0, 0), Space::World);
        }
    } else {
        // With no sideways input the target keeps the current x angle and levels the rest, so a
        // climb or dive tilt survives. The vertical branch below does the same for the y angle.
        // With both axes pressed, the two turns are applied one after the other, each with its own
        // limit.
        turnTowards(Vector3(t->eulerAngles().x, 0, 0));
    }
    if (v > 0) {
        turnTowards(Vector3(20, 0, 0));
        if (position.y < boundY) {
            t->Translate(Vector3(0, input.y * d, 0), Space::World);
        }
    } else if (v < 0) {
        turnTowards(Vector3(340, 0, 0));
        if (position.y > -boundY) {
            t->Translate(Vector3(0, input.y * d, 0), Space::World);
        }
    } else {
        turnTowards(Vector3(0, t->eulerAngles().y, 0));
    }
    cooldown -= dt;
    if (Input::GetButton(ExampleNames::fireButton) && cooldown <= 0.0f) {
        cooldown = fireInterval;
        ShooterProjectilePool::Instance->Spawn(Ref<Behaviour>(this),
                                               t->position() + Vector3(1.5f, 0, 0.2f),
                                               Vector3(0.5f, 0, 0), 1.0f);
    }
    // The exhaust runs on its own timer, about four times a second, whether or not the craft moves
    // or fires.
    exhaustTimer += dt;
    if (exhaustTimer >= 0.25f) {
        exhaustTimer = 0.0f;
        exploder->Explode(Vector3(0, 0, -3));
    }
}

void ShooterCraftController::OnHit(const Ref<VoxelVolume>& volume, const Voxel&, const Vector3&) {
    Ref<VoxelVolume> own = GetComponent<VoxelVolume>();
    // Contacts with the craft's own volume are dropped before any name is examined.
    if (volume == own) {
        return;
    }
    const std::string& name = volume->gameObject()->name;
    // Prefixes are compared, so numbered copies of a target or rock match too.
    if (name.starts_with(ExampleNames::targetPrefix) ||
        name.starts_with(ExampleNames::hazardPrefix)) {
        own->BurstToParticles(false, 0.0f);
        own->BurstToParticles(false, 5.0f);
        explosionParticles->transform()->SetPosition(transform()->position());
        explosionParticles->Emit(30);
        gameObject()->SetActive(false);
        // Within this class the delayed call is the way back, because Respawn is what reactivates
        // the object switched off just above.
        Invoke(ExampleNames::respawnMethod, respawnDelay);
    }
}

void ShooterCraftController::Respawn() {
    // The position is set before activation, so the craft does not reappear where it burst.
    transform()->SetPosition(Vector3(-8, 0, -4));
    gameObject()->SetActive(true);
}

}  // namespace blockbox
