#pragma once
// A panel that slides in at start (sized to 45 % of the screen's width and 97 % of its
// height) and, on the first tap after it arrived, slides down off the screen, tells the
// HUD and removes itself.
#include "engine/core/Behaviour.h"
#include "engine/coroutine/Coroutine.h"
#include "engine/math/Vector3.h"

namespace blockbox {

class SlidingPanel : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;
    virtual engine::Coroutine Slide(bool close, engine::Vector3 target);

    // ---- fields ----
    engine::Ref<engine::Component> notifyTarget;
    engine::Vector3 shownTarget{0.47f, 0.5f, 2.0f};
    engine::Vector3 startPosition;
    float speed = 7.5f;
    bool closing = false;
    bool arrived = false;
};

}  // namespace blockbox
