/*
 * Flies a spinning target at constant velocity, trailing smoke until it leaves the field or is
 * hit. Init launches it and both endings deactivate the object, so one target can be launched
 * again. The particle systems are found by name in the scene and shared, hence they are moved to
 * the target before each emission.
 */
#include "game/voxel/examples/ShooterTarget.h"

#include "engine/core/Engine.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "game/voxel/engine/VoxelVolume.h"
#include "game/voxel/examples/ExampleNames.h"

namespace blockbox {

using namespace engine;

namespace {
Ref<ParticleSystem> SceneParticles(const char* name) {
    Ref<GameObject> object = GameObject::Find(name);
    // A missing scene object fails here with its name, during Start, rather than later at the
    // first hit.
    if (!object) {
        throw NullReferenceException(std::string("no particle object ") + name);
    }
    return object->GetComponent<ParticleSystem>();
}
}  // namespace

void ShooterTarget::Start() {
    trailParticles = SceneParticles(ExampleNames::trailParticlesName);
    explosionParticles = SceneParticles(ExampleNames::explosionParticlesName);
}

void ShooterTarget::Init(const Vector3& position, const Vector3& speed) {
    transform()->SetPosition(position);
    velocity = speed;
    transform()->SetRotation(Quaternion::identity());
    // Activation comes last, so the target becomes active with its new position, velocity and
    // rotation already set.
    gameObject()->SetActive(true);
}

void ShooterTarget::Update() {
    const float dt = Time::deltaTime();
    transform()->Translate(velocity * dt, Space::World);
    // This makes one full turn per second about the world x axis.
    transform()->Rotate(Vector3(dt * 360.0f, 0, 0), Space::World);
    if (transform()->position().x < leaveX) {
        gameObject()->SetActive(false);
    }
    if (trailParticles) {
        // The smoke starts one unit towards +x, which is behind a target heading for the leaveX
        // side.
        trailParticles->transform()->SetPosition(transform()->position() + Vector3(1, 0, 0));
        trailParticles->Emit(3);
    }
}

void ShooterTarget::Hit() {
    GetComponent<VoxelVolume>()->BurstToParticles(false, 2.0f);
    explosionParticles->transform()->SetPosition(transform()->position());
    explosionParticles->Emit(30);
    gameObject()->SetActive(false);
}

}  // namespace blockbox
