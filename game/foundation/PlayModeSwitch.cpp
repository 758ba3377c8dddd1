/*
 * Looks up the pressed skin, the slot container and the editor state in Start; Activate then works
 * with whichever of them were found. Activation shows the press, starts the editor state's
 * coroutine, queues a delayed notification and enables the slot buttons at once. Hiding and
 * showing the switch goes through separate methods that only toggle textures, so its object stays
 * active.
 */
#include "game/foundation/PlayModeSwitch.h"

#include "engine/ui/GUITexture.h"
#include "game/foundation/EditorState.h"
#include "game/foundation/SceneLookup.h"
#include "game/foundation/SkinnedButton.h"
#include "game/foundation/WidgetNames.h"
#include "game/foundation/WidgetNotify.h"

namespace blockbox {

void PlayModeSwitch::Start() {
    skinnedButton = GetComponent<SkinnedButton>();
    slotButtons = engine::GameObject::FindWithTag(WidgetNames::slotButtonContainerTag);
    editorState = ComponentOfNamed<EditorState>(FoundationNames::managerObjectName);
}

void PlayModeSwitch::Activate() {
    if (skinnedButton) {
        skinnedButton->ShowPressed();
    }
    if (editorState) {
        // Started on the editor state, so that object and not this switch runs the coroutine.
        editorState->StartCoroutine(editorState->DisableControlsNextFrame());
    }
    StartCoroutine(NotifyLater());
    EnableSlotButtons();
}

engine::Coroutine PlayModeSwitch::NotifyLater() {
    // The slot buttons are already enabled when this wait ends; the container is checked again on
    // resuming.
    co_yield engine::WaitForSeconds(0.1f);
    if (slotButtons) {
        if (WidgetNotify* panel = FindOnObject<WidgetNotify>(*slotButtons)) {
            panel->Notify();
        }
    }
}

void PlayModeSwitch::EnableSlotButtons() {
    if (!slotButtons) {
        return;
    }
    engine::Transform& children = *slotButtons->transformPtr();
    for (int i = 0; i < children.childCount(); ++i) {
        // Looked up by type name among the direct children only; a child without that component is
        // skipped.
        if (auto button = children.GetChild(i)->gameObjectPtr()->GetComponent(slotButtonType)) {
            button->SetEnabled(true);
        }
    }
}

void PlayModeSwitch::ShowOwnButtons(bool shown) {
    if (auto own = GetComponent<engine::GUITexture>()) {
        own->SetEnabled(shown);
    }
    engine::Transform& children = *gameObjectPtr()->transformPtr();
    for (int i = 0; i < children.childCount(); ++i) {
        if (auto texture =
                children.GetChild(i)->gameObjectPtr()->GetComponent<engine::GUITexture>()) {
            texture->SetEnabled(shown);
        }
    }
}

void PlayModeSwitch::HideButtons() {
    ShowOwnButtons(false);
}
void PlayModeSwitch::ShowButtons() {
    ShowOwnButtons(true);
}

}  // namespace blockbox
