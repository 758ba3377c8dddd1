#pragma once
// Two GUI players of the toy sheet's hand frames: one full size, one at half size 100
// pixels to its right, both looping at 25 frames a second.
#include "engine/core/Behaviour.h"
#include "game/foundation/SheetAnimationPlayer.h"

namespace blockbox {

class AtlasPackDemo : public engine::Behaviour {
public:
    static constexpr const char* framePrefix = "hand";

    void Start() override;
    void OnGUI() override;

    engine::Ref<SheetAnimationPlayer> playerOne;
    engine::Ref<SheetAnimationPlayer> playerTwo;
};

}  // namespace blockbox
