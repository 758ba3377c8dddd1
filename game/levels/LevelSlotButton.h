#pragma once
// A slot button of the slide-in slot panel: shows the slot's thumbnail (or the default one)
// and, when tapped, opens the slot in the running editor.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/coroutine/Coroutine.h"

namespace engine {
class GUITexture;
}

namespace blockbox {

class LevelStore;

class LevelSlotButton : public engine::Behaviour {
public:
    static constexpr float openDelay = 1.0f;

    void Start() override;
    virtual void LoadThumbnail();
    // Disables every slot button of the panel (this one too) until the panel enables them.
    virtual void DisableAllSlotButtons();
    virtual engine::Coroutine OpenRoutine();
    void Update() override;

    // ---- fields ----
    int slotNumber = 0;
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::GUITexture> buttonTexture;
    engine::Ref<LevelStore> levelStore;
    engine::Ref<engine::GameObject> busyIndicator;
};

}  // namespace blockbox
