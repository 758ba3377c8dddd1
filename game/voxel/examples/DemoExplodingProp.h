#pragma once
// A prop that flies forward and carves a tunnel through voxels with its exploder; the
// first time it strikes the rock or the wall it thuds and its body goes to sleep.
#include <map>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"

namespace blockbox {

class DemoExplodingProp : public engine::Behaviour {
public:
    static constexpr float flightSpeed = 25.0f;
    static constexpr float explodeEvery = 0.05f;

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    std::map<std::string, engine::Ref<engine::AudioSource>> sounds;
    bool hasHit = false;
    float explodeTimer = 0.0f;
};

}  // namespace blockbox
