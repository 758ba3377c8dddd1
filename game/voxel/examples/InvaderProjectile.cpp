/*
 * Decides the effect of a shot by the name of the object it touches and, for invaders, by who
 * fired it. A hit that has an effect deactivates the shot, which is what makes it idle for the
 * pool to launch again.
 */
#include "game/voxel/examples/InvaderProjectile.h"

#include "engine/core/Engine.h"
#include "game/voxel/examples/ExampleNames.h"
#include "game/voxel/examples/InvaderPlayerShip.h"

namespace blockbox {

using namespace engine;

void InvaderProjectile::Init(const Ref<Behaviour>& shooter, const Vector3& position,
                             const Vector3& step, float life) {
    exploder = GetComponent<VoxelExploder>();
    VoxelProjectile::Init(shooter, position, step, life);
}

void InvaderProjectile::OnHit(const Ref<VoxelVolume>& volume, const Voxel&, const Vector3&) {
    const std::string& name = volume->gameObject()->name;
    // A null owner counts as not the ship. Shots dropped by invaders therefore pass through other
    // invaders without effect.
    const bool shotByShip = owner && dynamic_cast<InvaderPlayerShip*>(owner.get()) != nullptr;
    if (name == ExampleNames::invaderName && shotByShip) {
        volume->BurstToParticles(true, 3.0f);
        Object::Destroy(volume->gameObject());
        gameObject()->SetActive(false);
    }
    if (name == ExampleNames::shieldName) {
        exploder->ExplosionRadius = 1.0f;
        exploder->ExplodeAtSelf();
        gameObject()->SetActive(false);
    }
    if (name == ExampleNames::playerShipName) {
        volume->BurstToParticles(true, 3.0f);
        volume->GetComponent<InvaderPlayerShip>()->Die();
        gameObject()->SetActive(false);
    }
}

}  // namespace blockbox
