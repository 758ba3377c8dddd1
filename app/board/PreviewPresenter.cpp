/*
 * Carries a slot's thumbnail from capture to preview, by polling the level store each frame and by
 * coroutines that wait across frames. Update and CaptureAndReload share lastSavedSlot_, through
 * which a save taken up by one counts as seen by the other.
 */
#include "app/board/PreviewPresenter.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/GUITexture.h"
#include "game/levels/LevelStore.h"
#include "game/levels/LevelThumbnailCapture.h"
#include "game/levels/LevelThumbnailPreview.h"
#include "game/sharing/SharingNames.h"
#include "game/sharing/TimedActionButton.h"

namespace blockbox {

void PreviewPresenter::Awake() {
    DefineMethod(SharingNames::actionTargetMethod, [this] { StartCoroutine(CaptureAndReload()); });
}

void PreviewPresenter::Update() {
    auto preview = GetComponent<LevelThumbnailPreview>();
    const LevelStore* store = preview ? preview->levelStore.get() : nullptr;
    if (!store) {
        return;
    }
    // Another slot opened (a slot button): the preview shows its thumbnail.
    if (store->GetCurrentSlot() != preview->slot) {
        preview->LoadPreview();
    }
    // While a save is pending lastSavedSlot_ stays as it was, so the new slot is still noticed on
    // a later frame.
    if (!capture || store->savePending || store->lastSavedSlot == lastSavedSlot_) {
        return;
    }
    lastSavedSlot_ = store->lastSavedSlot;
    capture->Select(lastSavedSlot_);
}

engine::Coroutine PreviewPresenter::CaptureAndReload() {
    auto preview = GetComponent<LevelThumbnailPreview>();
    bool captured = false;
    if (capture && preview && preview->levelStore) {
        // Marks the save as seen before the waiting starts, or Update would select a slot for it
        // too.
        lastSavedSlot_ = preview->levelStore->lastSavedSlot;
        capture->Select(preview->levelStore->GetCurrentSlot());
        captured = capture->armed;
        // The capture waits for the next rendered frame.
        while (capture->armed) {
            co_yield nullptr;
        }
    }
    // Settled before LoadPreview runs, so nothing that call changes can alter the answer. A
    // capture that never armed counts as no flight.
    const bool flies = captured && preview && !preview->firstShow;
    if (preview) {
        preview->LoadPreview();
    }
    // Otherwise no icon flight ends to release the button.
    if (!flies) {
        Release();
    }
}

engine::Coroutine PreviewPresenter::PresentThumbnail(engine::Ref<engine::Texture2D> texture) {
    auto button = GetComponent<TimedActionButton>();
    if (button) {
        co_yield button->FinishWith(texture);
        // The icon shows the thumbnail while it flies and empties itself on arrival.
        auto icon =
            button->childTarget ? button->childTarget->GetComponent<engine::GUITexture>() : nullptr;
        // Without an icon, or with one already empty, the wait ends at once and FlightOver still
        // runs.
        while (icon && icon->texture) {
            co_yield nullptr;
        }
    }
    FlightOver();
}

void PreviewPresenter::Release() {
    if (auto button = GetComponent<TimedActionButton>()) {
        button->ResetPress();
    }
}

void PreviewPresenter::FlightOver() {
    if (auto preview = GetComponent<LevelThumbnailPreview>()) {
        preview->ShowPreviewNow();
    } else {
        Release();
    }
}

}  // namespace blockbox
