#pragma once
// Six looping sources that the scene's UI events start and stop: PlaySource(n) starts
// source n (1 to 6) unless it is already playing, StopSource(n) stops it. The same
// twelve operations are defined as named methods ("PlaySource1" ... "StopSource6") for
// events that call by name.
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace blockbox {

class SoundSwitchboard : public engine::Behaviour {
public:
    static constexpr int sourceCount = 6;

    void Awake() override;

    // Sources 1 to 6, each an object with an AudioSource (set in the scene).
    std::array<engine::Ref<engine::GameObject>, sourceCount> sources;

    void PlaySource(int number);
    void StopSource(int number);
};

}  // namespace blockbox
