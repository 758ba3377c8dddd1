/*
 * Turns a tap on this button's own GUI texture into entering or leaving the picture view. Start
 * looks up the editor state, busy indicator and HUD texture, Update drops taps the editor is not
 * ready for, and Toggle acts on the rest. When entering, Toggle only starts the share; TurnOn
 * completes the change later through the hub.
 */
#include "game/foundation/ToggleEventButton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include "engine/core/NullReferenceException.h"
#include "game/foundation/EditorState.h"
#include "game/foundation/FoundationNames.h"
#include "game/foundation/HudTap.h"
#include "game/foundation/SceneLookup.h"
#include "game/foundation/ShareStarter.h"
#include "game/foundation/ToggleEventHub.h"

namespace blockbox {
namespace {

// A dynamic_cast of a null pointer gives null, so an unset component and one of the wrong type end
// in the same exception.
template <class T>
T& Require(const engine::Ref<engine::Component>& component, const char* what) {
    T* match = dynamic_cast<T*>(component.get());
    if (!match) {
        throw engine::NullReferenceException(std::string("ToggleEventButton: no ") + what);
    }
    return *match;
}

}  // namespace

void ToggleEventButton::Start() {
    editorState = ComponentOfNamed<EditorState>(FoundationNames::managerObjectName);
    if (auto busy = engine::GameObject::Find(FoundationNames::busyObjectName)) {
        if (BusyFlag* flag = FindOnObject<BusyFlag>(*busy)) {
            // The flag is found by its interface but kept as a component, so Require casts it back
            // at each use.
            busyComponent = engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(flag));
        }
    }
    hudTexture = ComponentOfTagged<engine::GUITexture>(FoundationNames::hudTextureTag);
}

void ToggleEventButton::Update() {
    if (!TappedOn(GetComponent<engine::GUITexture>().get()) || !editorState) {
        return;
    }
    const EditorState& state = *editorState;
    if (state.inputLocked || state.roundPlaying || state.recentTouchButtons || !state.levelReady) {
        return;
    }
    // A missing busy indicator throws here rather than counting as not busy.
    if (Require<BusyFlag>(busyComponent, "busy indicator").busy()) {
        return;
    }
    Toggle();
}

void ToggleEventButton::Toggle() {
    if (enterMode) {
        if (hudTexture) {
            hudTexture->SetEnabled(false);
        }
        Require<ShareStarter>(shareComponent, "share").Share();
        return;
    }
    if (hudTexture) {
        hudTexture->SetEnabled(true);
    }
    // Needs editorState to be set: Update has checked it, other callers must do so themselves.
    editorState->DisableAltCamera();
    if (!hub) {
        throw engine::NullReferenceException("ToggleEventButton: no hub");
    }
    hub->RaiseOff();
}

void ToggleEventButton::TurnOn(const engine::Ref<engine::Texture>& texture) {
    editorState->EnableAltCamera();
    if (!hub) {
        throw engine::NullReferenceException("ToggleEventButton: no hub");
    }
    hub->RaiseOn(texture);
}

}  // namespace blockbox
