#pragma once
// Enters or leaves the picture view. The entering button (enterMode set) hides the HUD
// texture and starts the share, whose end calls TurnOn with the creation's picture; the
// leaving button shows the HUD texture again, gives up the alternative camera and raises
// the hub's off event.
#include "engine/core/Behaviour.h"
#include "engine/render/Texture.h"
#include "engine/ui/GUITexture.h"

namespace blockbox {

class EditorState;
class ToggleEventHub;

class ToggleEventButton : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;
    virtual void Toggle();
    virtual void TurnOn(const engine::Ref<engine::Texture>& texture);

    // ---- fields ----
    bool enterMode = false;
    engine::Ref<EditorState> editorState;
    // Implements BusyFlag (found on busyObjectName).
    engine::Ref<engine::Component> busyComponent;
    engine::Ref<ToggleEventHub> hub;
    // Implements ShareStarter (scene-assigned).
    engine::Ref<engine::Component> shareComponent;
    engine::Ref<engine::GUITexture> hudTexture;
};

}  // namespace blockbox
