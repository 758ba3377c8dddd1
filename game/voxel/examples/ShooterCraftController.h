#pragma once
// The player's craft of the shooter example: flies in its plane within bounds, tilting as
// it goes, fires along +x, puffs exhaust debris and bursts when it flies into a target or
// a rock, coming back after 3 s.
#include "engine/core/Behaviour.h"
#include "engine/render/ParticleSystem.h"
#include "game/voxel/engine/VoxelExploder.h"
#include "game/voxel/engine/VoxelVolume.h"

namespace blockbox {

class ShooterCraftController : public engine::Behaviour {
public:
    static constexpr float respawnDelay = 3.0f;

    ShooterCraftController();
    void Start() override;
    void Update() override;
    void OnHit(const engine::Ref<VoxelVolume>& volume, const Voxel& voxel,
               const engine::Vector3& point);
    void Respawn();

    float speed = 8.0f;
    float fireInterval = 0.1f;
    float boundX = 12.0f;
    float boundY = 6.0f;
    engine::Ref<VoxelExploder> exploder;
    float exhaustTimer = 0.0f;
    float cooldown = 0.0f;
    engine::Ref<engine::ParticleSystem> explosionParticles;
};

}  // namespace blockbox
