#pragma once
// Scrolls the object's material texture: `speed` is added to its offset once per frame.
#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"

namespace blockbox {

class TextureScroller : public engine::Behaviour {
public:
    void Update() override;

    engine::Vector2 speed;
};

}  // namespace blockbox
