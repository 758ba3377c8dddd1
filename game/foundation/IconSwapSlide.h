#pragma once
// An icon that shows a given picture at the screen's centre and flies it to the top-left
// corner, then empties itself and tells the HUD.
#include "engine/core/Behaviour.h"
#include "engine/coroutine/Coroutine.h"
#include "engine/math/Vector3.h"
#include "engine/render/Texture.h"

namespace blockbox {

class IconSwapSlide : public engine::Behaviour {
public:
    virtual engine::Coroutine SwapAndSlide(engine::Ref<engine::Texture> texture);

    // ---- fields ----
    engine::Vector3 currentTarget;
    engine::Vector3 flyTarget{0.062f, 0.95f, -1.0f};
    engine::Vector3 startPosition{0.5f, 0.5f, -1.0f};
    float speed = 3.5f;
};

}  // namespace blockbox
