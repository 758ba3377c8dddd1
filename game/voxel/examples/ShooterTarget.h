#pragma once
// A pooled target of the shooter example: flies in from the right, spins, trails smoke
// and bursts into voxels when shot.
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"

namespace blockbox {

class ShooterTarget : public engine::Behaviour {
public:
    static constexpr float leaveX = -30.0f;

    void Start() override;
    void Update() override;
    void Init(const engine::Vector3& position, const engine::Vector3& velocity);
    void Hit();

    engine::Vector3 velocity;
    engine::Ref<engine::ParticleSystem> trailParticles;
    engine::Ref<engine::ParticleSystem> explosionParticles;
};

}  // namespace blockbox
