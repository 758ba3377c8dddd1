#pragma once
// Sends the shooter's 20 pooled targets in from the right at random intervals, after a
// start delay.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/math/Vector3.h"

namespace blockbox {

class ShooterTarget;

class ShooterTargetSpawner : public engine::Behaviour {
public:
    static constexpr int poolSize = 20;
    static inline engine::Ref<ShooterTargetSpawner> Instance;

    void Start() override;
    void Update() override;
    // False when every target is out.
    bool Spawn(const engine::Vector3& position, const engine::Vector3& velocity);

    engine::Ref<engine::Prefab> targetPrefab;
    std::vector<engine::Ref<ShooterTarget>> targets;
    float startDelay = 5.0f;
    float minInterval = 1.5f;
    float maxInterval = 4.0f;
    float spawnTimer = 0.0f;
    bool hasStarted = false;
    float nextInterval = 0.0f;
};

}  // namespace blockbox
