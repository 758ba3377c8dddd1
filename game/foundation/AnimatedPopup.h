#pragma once
// A pop-up opened and closed by its animator's triggers; while it is up its behaviour and
// collider are on and the own image (what stands in its place) is off.
#include "engine/core/Behaviour.h"

namespace engine {
class Animator;
}

namespace blockbox {

class AnimatedPopup : public engine::Behaviour {
public:
    void Start() override;
    virtual void Show();
    virtual void Hide();

    // ---- fields ----
    engine::Ref<engine::Animator> animator;
    // May be null.
    engine::Ref<engine::Component> popupCollider;
    engine::Ref<engine::Behaviour> popupBehaviour;
    bool shown = false;

private:
    void Switch(bool up, const char* trigger);
};

}  // namespace blockbox
