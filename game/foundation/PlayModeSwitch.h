#pragma once
// Hands the screen to the level-slot buttons: the switch shows pressed, the panel
// controls stop, the slot panel is told a moment later and every slot button listens.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/coroutine/Coroutine.h"

namespace blockbox {

class EditorState;
class SkinnedButton;

class PlayModeSwitch : public engine::Behaviour {
public:
    // The component type of each slot button.
    static constexpr const char* slotButtonType = "LevelSlotButton";

    void Start() override;
    void Activate();
    void EnableSlotButtons();
    void HideButtons();
    void ShowButtons();

    engine::Ref<SkinnedButton> skinnedButton;
    engine::Ref<engine::GameObject> slotButtons;
    engine::Ref<EditorState> editorState;

private:
    engine::Coroutine NotifyLater();
    void ShowOwnButtons(bool shown);
};

}  // namespace blockbox
