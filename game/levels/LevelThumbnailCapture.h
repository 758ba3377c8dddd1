#pragma once
// Grabs the middle half of the screen, the frame after Select, as the chosen slot's
// thumbnail in the settings, and refreshes that slot's button.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/coroutine/Coroutine.h"
#include "engine/render/Texture2D.h"

namespace blockbox {

class LevelThumbnailCapture : public engine::Behaviour {
public:
    void Start() override;
    virtual void Unused() {}
    // Arms the capture for a slot whose button lies under the slot-button container; a slot
    // without a button is refused (logged).
    virtual void Select(int slot);
    virtual engine::Coroutine CaptureIfArmed();
    virtual void Store(const engine::Ref<engine::Texture2D>& texture);
    virtual void Unused2() {}

    // ---- fields ----
    bool armed = false;
    engine::Ref<engine::GameObject> buttonContainer;
    engine::Ref<engine::GameObject> targetButton;
    int slot = 0;
    engine::Ref<engine::Texture2D> lastTexture;
};

}  // namespace blockbox
