#pragma once
// Ties the slot preview to the timed button it sits on. After the button's save it has the
// slot's thumbnail captured and the preview reloaded; a new thumbnail is handed to the
// button, whose flying icon brings it in, and when the flight ends the preview shows it
// and the button takes taps again. A save into another slot (the save button's) has that
// slot's thumbnail captured for its slot button; another slot opened shows its own.
#include "engine/core/Behaviour.h"
#include "engine/coroutine/Coroutine.h"
#include "game/levels/ThumbnailPresenter.h"

namespace blockbox {

class LevelThumbnailCapture;

class PreviewPresenter : public engine::Behaviour, public ThumbnailPresenter {
public:
    void Awake() override;
    void Update() override;
    engine::Coroutine PresentThumbnail(engine::Ref<engine::Texture2D> texture) override;
    void Release() override;
    // The icon's flight is over.
    void FlightOver();
    // The timed button's follow-up after its save.
    engine::Coroutine CaptureAndReload();

    // Scene wiring.
    engine::Ref<LevelThumbnailCapture> capture;

private:
    int lastSavedSlot_ = 0;
};

}  // namespace blockbox
