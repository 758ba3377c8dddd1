#include "game/voxel/examples/ShooterProjectile.h"

#include "engine/core/Engine.h"

#include "engine/time/Time.h"
#include "game/voxel/examples/ExampleNames.h"
#include "game/voxel/examples/ShooterCraftController.h"
#include "game/voxel/examples/ShooterTarget.h"

namespace blockbox {

using namespace engine;

void ShooterProjectile::Init(const Ref<Behaviour>& shooter, const Vector3& position,
                             const Vector3& step, float life) {
    detector = GetComponent<VoxelCollisionDetector>();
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

void ShooterProjectile::Update() {
    lifetime -= Time::deltaTime();
    if (lifetime <= 0.0f) {
        gameObject()->SetActive(false);
    }
    transform()->Translate(velocity, Space::World);
}

void ShooterProjectile::OnHit(const Ref<VoxelVolume>& volume, const Voxel&, const Vector3&) {
    const bool shotByCraft = owner && dynamic_cast<ShooterCraftController*>(owner.get()) != nullptr;
    if (volume->gameObject()->name.starts_with(ExampleNames::targetPrefix) && shotByCraft) {
        volume->GetComponent<ShooterTarget>()->Hit();
        gameObject()->SetActive(false);
    }
}

}  // namespace blockbox
