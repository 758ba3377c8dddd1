#pragma once
// The weather over the board: a rain area of two falling boxes stacked one area height
// apart and a snow area of flat layers at several heights, their meshes built here ahead of
// play, and the switch that shows each with its environment look.
#include "engine/core/GameObject.h"

namespace blockbox {

class WeatherScenery {
public:
    WeatherScenery() = delete;

    // Under `parent`, centred on `centre` (world), with the rain's floor at `floor`.
    static engine::Ref<engine::GameObject> Build(const engine::Ref<engine::GameObject>& parent,
                                                 const engine::Vector3& centre, float floor);
};

}  // namespace blockbox
