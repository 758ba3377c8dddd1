/*
 * Closes the template panel and hands the editor back to the board. Start looks up the panel, the
 * editor state and the first HUD button; Cancel, run by a tap or by a direct call, closes the
 * panel first, then clears the locks and turns board touch on, and last returns the HUD button to
 * its normal look.
 */
#include "game/foundation/HudToggleButton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include "engine/core/NullReferenceException.h"
#include "game/foundation/EditorState.h"
#include "game/foundation/FoundationNames.h"
#include "game/foundation/HudTap.h"
#include "game/foundation/PrefsStore.h"
#include "game/foundation/SceneLookup.h"
#include "game/foundation/SettingsKeys.h"
#include "game/foundation/SkinnedButton.h"
#include "game/foundation/TemplatePanel.h"

namespace blockbox {

void HudToggleButton::Start() {
    templatePanel = engine::GameObject::FindWithTag(FoundationNames::templatePanelTag);
    editorState = ComponentOfNamed<EditorState>(FoundationNames::managerObjectName);
    hudButtonA = engine::GameObject::FindWithTag(FoundationNames::firstHudTag);
}

void HudToggleButton::Update() {
    if (TappedOn(GetComponent<engine::GUITexture>().get())) {
        Cancel();
    }
}

void HudToggleButton::Cancel() {
    auto panel = templatePanel ? templatePanel->GetComponent<TemplatePanel>() : nullptr;
    if (!panel) {
        // Thrown before any flag changes, so without a panel the locks stay as they were.
        throw engine::NullReferenceException("HudToggleButton: no template panel");
    }
    panel->Close();
    EditorState& state = *ComponentOfNamed<EditorState>(FoundationNames::managerObjectName);
    state.inputLocked = false;
    state.panelButtonsLocked = false;
    state.saveButtonLocked = false;
    state.numberedButtonsLocked = false;
    state.boardTouchEnabled = true;
    // The stored lock is cleared along with the live flags, so the two agree.
    PrefsStore::SetBool(SettingsKeys::lockBlockKey, false);
    if (!state.boardSettled) {
        state.boardSettled = true;
    }
    if (auto skin = hudButtonA ? hudButtonA->GetComponent<SkinnedButton>() : nullptr) {
        skin->ShowNormal();
    }
}

}  // namespace blockbox
