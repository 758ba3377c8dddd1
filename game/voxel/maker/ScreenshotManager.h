#pragma once
// Keeps four screen-sized pictures across scene loads. Screens capture the screen into
// them at the end of a frame and read them back later: the editor shows shot 0 at start,
// the creation saver uses shot 1. Each call starts its own routine and returns at once; a
// capture replaces the shot's texture (the ones made at start are placeholders).
//
// The first manager becomes Instance and is kept across scene loads; a later copy
// destroys its whole object when it wakes, so the first keeps its shots.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/coroutine/Coroutine.h"
#include "engine/render/Texture2D.h"

namespace blockbox {

class ScreenshotManager : public engine::Behaviour {
public:
    static inline engine::Ref<ScreenshotManager> Instance;

    void Awake() override;

    // At the end of this frame: shot 0 := the screen, and shot 1 too unless alsoSecond
    // is 0.
    void StartCaptureShot(int alsoSecond);
    void StartCaptureThirdShot();
    void StartCaptureFourthShot();
    // At the end of this frame: shot 0 := the screen, also written as a JPEG (quality 75)
    // to the data folder's screenshot folder under `name`. A name that is empty or would
    // leave that folder is refused with an error.
    void StartCaptureAndSaveJpg(const std::string& name);

    // Shot 0 to 3; null for another index.
    engine::Ref<engine::Texture2D> Shot(int index) const;
    // Where StartCaptureAndSaveJpg writes `name`.
    static std::string ScreenshotPath(const std::string& name);

    engine::Ref<engine::Texture2D> shot0;
    engine::Ref<engine::Texture2D> shot1;
    engine::Ref<engine::Texture2D> shot2;
    engine::Ref<engine::Texture2D> shot3;

private:
    engine::Coroutine CaptureRoutine(int first, int second);
    engine::Coroutine CaptureAndSaveRoutine(std::string name);
    void SetShot(int index, const engine::Ref<engine::Texture2D>& texture);
};

}  // namespace blockbox
