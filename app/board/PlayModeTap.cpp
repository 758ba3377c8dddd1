#include "app/board/PlayModeTap.h"

#include "engine/ui/GUITexture.h"
#include "game/foundation/EditorState.h"
#include "game/foundation/HudTap.h"
#include "game/foundation/PlayModeSwitch.h"
#include "game/foundation/SkinnedButton.h"
#include "game/foundation/SlideInPanel.h"

namespace blockbox {

void PlayModeTap::Update() {
    auto panel = slotPanel ? slotPanel->GetComponent<SlideInPanel>() : nullptr;
    if (open_) {
        if (panel && panel->shown) {
            return;
        }
        open_ = false;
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
        playMode->Activate();
    }
}

}  // namespace blockbox
