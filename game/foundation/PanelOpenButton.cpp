/*
 * Turns a tap on the button's texture into an opened panel, provided the editor is free and the
 * gate lets the tap through. Start looks up the editor state and the busy component once, Update
 * filters the taps, and Open and Close work as a pair on the editor's inputLocked flag, its
 * controls and the button's texture. The saved lock key is set in Update rather than in Open,
 * while Close clears it.
 */
#include "game/foundation/PanelOpenButton.h"

#include <stdexcept>

#include "engine/core/NullReferenceException.h"
#include "game/foundation/ActionLinks.h"
#include "game/foundation/EditorState.h"
#include "game/foundation/HudTap.h"
#include "game/foundation/PrefsStore.h"
#include "game/foundation/SceneLookup.h"
#include "game/foundation/SettingsKeys.h"
#include "game/foundation/ShareStarter.h"

namespace blockbox {

void PanelOpenButton::Start() {
    editorState = ComponentOfNamed<EditorState>(FoundationNames::managerObjectName);
    if (auto busy = engine::GameObject::Find(FoundationNames::busyObjectName)) {
        if (BusyFlag* flag = FindOnObject<BusyFlag>(*busy)) {
            // Held as a plain component reference, so Busy casts back to BusyFlag at each call.
            // With no busy object in the scene it stays empty and counts as not busy.
            busyComponent = engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(flag));
        }
    }
}

bool PanelOpenButton::Busy() const {
    auto* flag = dynamic_cast<BusyFlag*>(busyComponent.get());
    return flag && flag->busy();
}

void PanelOpenButton::Update() {
    if (!TappedOn(GetComponent<engine::GUITexture>().get()) || !editorState) {
        return;
    }
    const EditorState& state = *editorState;
    if (state.recentTouchPanel || state.panelButtonsLocked || state.inputLocked ||
        state.recentTouchButtons || !state.levelReady || Busy()) {
        return;
    }
    const auto& gate = ActionLinks::Get().gateShown;
    if (!gate) {
        throw std::runtime_error("PanelOpenButton: no grown-up gate is linked");
    }
    // Asked last, so the gate runs only for a tap that would otherwise open the panel. A true
    // result ends the tap here.
    if (gate()) {
        return;
    }
    PrefsStore::SetBool(SettingsKeys::lockBlockKey, true);
    Open();
}

void PanelOpenButton::Open() {
    if (!editorState || !panelPrefab) {
        // Thrown before anything changes, so a failed call leaves input unlocked and the button
        // visible.
        throw engine::NullReferenceException("PanelOpenButton: no editor state or panel prefab");
    }
    editorState->inputLocked = true;
    if (auto texture = GetComponent<engine::GUITexture>()) {
        texture->SetEnabled(false);
    }
    engine::Ref<engine::GameObject> panel = engine::Instantiate(panelPrefab);
    panel->name = panelName;
    editorState->StartCoroutine(editorState->DisableControlsNextFrame());
    SetEnabled(false);
}

void PanelOpenButton::Close() {
    if (auto texture = GetComponent<engine::GUITexture>()) {
        texture->SetEnabled(true);
    }
    if (!editorState) {
        return;
    }
    editorState->StartCoroutine(editorState->EnableControls());
    editorState->inputLocked = false;
    PrefsStore::SetBool(SettingsKeys::lockBlockKey, false);
    if (!editorState->boardSettled) {
        editorState->boardSettled = true;
    }
}

}  // namespace blockbox
