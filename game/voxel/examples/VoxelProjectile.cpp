/*
 * Init prepares a pooled shot for a new flight and wakes it, and Update moves it until its
 * lifetime is used up and it goes inactive again.
 */
#include "game/voxel/examples/VoxelProjectile.h"

#include "engine/core/Engine.h"
#include "engine/time/Time.h"

namespace blockbox {

using namespace engine;

void VoxelProjectile::Init(const Ref<Behaviour>& shooter, const Vector3& position,
                           const Vector3& step, float life) {
    detector = GetComponent<VoxelCollisionDetector>();
    // A reused shot still has the handler of its last flight; without clearing, OnHit would run
    // once more per touch after each reuse.
    detector->ClearCollisionHandlers();
    detector->Subscribe([this](Ref<VoxelVolume> volume, Voxel voxel, Vector3 point) {
        OnHit(volume, voxel, point);
    });
    owner = shooter;
    transform()->SetPosition(position);
    velocity = step;
    lifetime = life;
    gameObject()->SetActive(true);
}

void VoxelProjectile::Update() {
    lifetime -= Time::deltaTime();
    if (lifetime <= 0.0f) {
        gameObject()->SetActive(false);
    }
    transform()->Translate(velocity, Space::World);
    if (facesFlight && velocity.sqrMagnitude() > 0.0f) {
        transform()->SetRotation(Quaternion::LookRotation(velocity, Vector3::forward()));
    }
}

}  // namespace blockbox
