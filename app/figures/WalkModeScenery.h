#pragma once
// The editor's walk mode, built in code: the walk rig with its camera, the ground it walks
// on, the on-screen stick, look pad and jump button, and the HUD button that switches.
#include "engine/core/GameObject.h"

namespace blockbox {

class WalkModeScenery {
public:
    WalkModeScenery() = delete;

    static constexpr const char* buttonName = "WalkButton";
    static constexpr const char* rigName = "WalkRig";

    // `board` carries the walk ground; `hudRoot` steps aside while walking.
    static void Build(const engine::Ref<engine::GameObject>& board,
                      const engine::Ref<engine::GameObject>& hudRoot);
};

}  // namespace blockbox
