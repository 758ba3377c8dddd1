#pragma once
// Pictures of the guided round and the board scatter: the pointing hand (open and
// pressing) and the scatter button (blocks bursting apart).
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture2D.h"

namespace blockbox {

class RoundArt {
public:
    RoundArt() = delete;

    static constexpr int handWidth = 160;
    static constexpr int handHeight = 200;
    // The fingertip's pixel in the hand pictures.
    static constexpr engine::Vector2 fingertip{62.0f, 196.0f};

    static engine::Ref<engine::Texture2D> Hand();
    static engine::Ref<engine::Texture2D> ScatterButton();
};

}  // namespace blockbox
