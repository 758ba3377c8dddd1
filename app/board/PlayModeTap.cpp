#include "app/board/PlayModeTap.h"

#include "engine/ui/GUITexture.h"
#include "game/foundation/EditorState.h"
#include "game/foundation/HudTap.h"
#include "game/foundation/PlayModeSwitch.h"
#include "game/foundation/SkinnedButton.h"
#include "game/foundation/SlideInPanel.h"
#include "game/foundation/WidgetNames.h"

namespace blockbox {

void PlayModeTap::Update() {
    auto panel = slotPanel ? slotPanel->GetComponent<SlideInPanel>() : nullptr;
    if (open_) {
        // The panel comes out a moment after the tap; it is gone once it has been out.
        if (panel && panel->shown) {
            wasShown_ = true;
        }
        if (panel && (panel->shown || !wasShown_)) {
            return;
        }
        open_ = false;
        wasShown_ = false;
        Rest(false);
        if (auto skin = GetComponent<SkinnedButton>()) {
            skin->ShowNormal();
        }
    }
    if (!TappedOn(GetComponent<engine::GUITexture>().get()) || !panel) {
        return;
    }
    const EditorState* state = EditorState::instance.get();
    if (!state || state->inputLocked || state->roundPlaying || !state->levelReady) {
        return;
    }
    if (auto playMode = GetComponent<PlayModeSwitch>()) {
        open_ = true;
        slotPanel->SetActive(true);
        // The switch looked for the panel while it was still hidden.
        playMode->slotButtons = slotPanel;
        playMode->Activate();
        Rest(true);
    }
}

void PlayModeTap::Rest(bool resting) {
    if (!resting) {
        for (const auto& object : resting_) {
            if (object) {
                object->SetActive(true);
            }
        }
        resting_.clear();
        return;
    }
    std::vector<engine::Ref<engine::GameObject>> under = covered;
    // The record button and the paint modes along the top are made by other screens.
    for (const char* tag : {WidgetNames::recordButtonTag, WidgetNames::skinButtonTag}) {
        for (const auto& object : engine::GameObject::FindGameObjectsWithTag(tag)) {
            under.push_back(object);
        }
    }
    for (const auto& object : under) {
        if (object && object->activeSelf() && object != gameObject()) {
            object->SetActive(false);
            resting_.push_back(object);
        }
    }
}

}  // namespace blockbox
