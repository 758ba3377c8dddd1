#pragma once
// Holds the demo's sprite object on its fourth frame.
#include "engine/core/Behaviour.h"
#include "game/foundation/SpriteQuadAnimator.h"

namespace blockbox {

class AtlasDemoSetup : public engine::Behaviour {
public:
    void Start() override {
        if (sprite) {
            sprite->GotoAndStop(4);
        }
    }

    engine::Ref<SpriteQuadAnimator> sprite;
};

}  // namespace blockbox
