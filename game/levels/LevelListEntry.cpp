/*
 * Ties a list button's click to the derived entry's OnClick while enabled, and gives such handlers
 * the shared steps for leaving to the editor and finding the way back.
 */
#include "game/levels/LevelListEntry.h"

#include "engine/core/Transform.h"
#include "game/foundation/FeedbackPopup.h"
#include "game/foundation/MakerBridge.h"
#include "game/levels/LevelListBrowser.h"
#include "game/levels/SlotOpener.h"

namespace blockbox {

void LevelListEntry::OnEnable() {
    if (button) {
        listener_ = button->onClick.AddListener([this] { OnClick(); });
    }
}

void LevelListEntry::OnDisable() {
    if (button) {
        button->onClick.RemoveListener(listener_);
    }
}

void LevelListEntry::RememberScroll() const {
    engine::Ref<LevelListBrowser> list = LevelListBrowser::instance;
    // Skipped unless both the popup and a list with content exist; LevelListBrowser::Start reads
    // the value back.
    if (FeedbackPopup::instance && list && list->content) {
        FeedbackPopup::instance->listScrollX = list->content->localPosition().x;
    }
}

void LevelListEntry::RememberButton() const {
    if (FeedbackPopup::instance && button) {
        FeedbackPopup::instance->returnPoint = button->gameObjectPtr()->transformPtr()->position();
    }
}

void LevelListEntry::CaptureAndLoad() const {
    MakerBridge::StartCaptureShot(1);
    // Must precede the load, while the button still has its place in this scene.
    RememberButton();
    SlotOpener::LoadEditor(false);
}

}  // namespace blockbox
