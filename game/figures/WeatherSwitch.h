#pragma once
// Shows the environment's weather: the rain area with the rainy look and the snow area
// with the cold blue one, each hidden under the other looks.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace blockbox {

class WeatherSwitch : public engine::Behaviour {
public:
    // The looks (environment presets) that bring each weather.
    static constexpr int rainPreset = 5;
    static constexpr int snowPreset = 2;

    void Start() override;
    void LateUpdate() override;
    // Shows the weather of a look (hides both for a look without weather).
    void ShowFor(int preset);

    engine::Ref<engine::GameObject> rainRoot;
    engine::Ref<engine::GameObject> snowRoot;

private:
    int shown_ = -1;
};

}  // namespace blockbox
