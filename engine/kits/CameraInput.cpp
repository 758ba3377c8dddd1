/*
 * Records a list of cameras by drawing them into one shared offscreen texture at the end of a
 * frame. A time from the clock goes to the recorder first, and only when the recorder wants that
 * frame are the cameras rendered, the pixels read back and the result committed under that same
 * time. The texture and pixel buffer are sized once, at construction, so the recorder's width and
 * height must not change afterwards.
 */
#include "engine/kits/CameraInput.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Player.h"
#include "engine/kits/RecordingClock.h"
#include "engine/kits/VideoRecorder.h"
#include "engine/render/RenderDevice.h"

namespace engine {

CameraInput::CameraInput(VideoRecorder& recorder, RecordingClock& clock,
                         std::vector<Ref<Camera>> cameras)
    : recorder_(&recorder), clock_(&clock), cameras_(std::move(cameras)) {
    // Null entries go first because the sort below reads depth through every pointer.
    std::erase_if(cameras_, [](const Ref<Camera>& camera) { return camera == nullptr; });
    if (cameras_.empty()) {
        Debug::LogWarning("CameraInput has no cameras: the recording stays empty");
    }
    // A stable sort keeps cameras of equal depth in the order the caller gave them.
    std::stable_sort(
        cameras_.begin(), cameras_.end(),
        [](const Ref<Camera>& a, const Ref<Camera>& b) { return a->depth < b->depth; });
    target_ = New<RenderTexture>(recorder.width(), recorder.height(), 24);
    target_->name = "CameraInput";
    pixels_.resize(static_cast<size_t>(recorder.width()) * recorder.height() * 4);
    systemId_ = Player::AddSystem(FramePhase::EndOfFrame, [this] { CaptureFrame(); });
}

CameraInput::~CameraInput() {
    Dispose();
}

// systemId_ is both the frame loop handle and the disposed flag, so a second call, such as the
// destructor's after a manual Dispose, returns at once.
void CameraInput::Dispose() {
    if (systemId_ == 0) {
        return;
    }
    Player::RemoveSystem(systemId_);
    systemId_ = 0;
    if (target_) {
        target_->Release();
    }
}

bool CameraInput::CaptureFrame() {
    if (isDisposed()) {
        return false;
    }
    // Read once per call: a clock such as an auto-ticking FixedIntervalClock moves on with each
    // read, so a second read would commit a different time from the one WantsFrame accepted.
    int64_t time = clock_->timestampNs();
    if (!recorder_->WantsFrame(time)) {
        return false;
    }
    if (!RenderDevice::hasContext()) {
        if (!warnedNoContext_) {
            Debug::LogWarning("CameraInput: no GL context, nothing is recorded");
            warnedNoContext_ = true;
        }
        return false;
    }
    Ref<RenderTexture> previousActive = RenderTexture::active();
    for (const Ref<Camera>& camera : cameras_) {
        if (camera == nullptr) {
            continue;  // destroyed while recording
        }
        // The camera's own target is put back right after rendering, so its normal drawing is
        // unaffected.
        Ref<RenderTexture> ownTarget = camera->targetTexture;
        camera->targetTexture = target_;
        camera->Render();
        camera->targetTexture = ownTarget;
    }
    const int width = recorder_->width();
    const int height = recorder_->height();
    RenderTexture::SetActive(target_);
    bool read = RenderDevice::ReadPixels(0, 0, width, height, pixels_.data());
    RenderTexture::SetActive(previousActive);
    if (!read) {
        Debug::LogError("CameraInput: reading the recorded frame back failed");
        return false;
    }
    // GL rows come bottom first: hand the recorder the top row and walk down.
    const int stride = width * 4;
    // The start is the last row in memory and the stride is negative: at 4 x 3 pixels the stride
    // is 16, so rows are taken from bytes 32, 16 and 0.
    bool committed = recorder_->CommitFrame(
        pixels_.data() + static_cast<std::ptrdiff_t>(height - 1) * stride, -stride, time);
    framesCommitted_ += committed;
    return committed;
}

}  // namespace engine
