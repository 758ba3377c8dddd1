#pragma once
// Feeds a recorder from cameras: after each rendered frame (FramePhase::EndOfFrame) it
// renders the cameras, lowest depth first, into an offscreen texture of the video's
// size, reads it back and commits it with the clock's time. Frames the recorder would
// skip (faster than its frame rate) are not rendered at all.
//
// The recorder and the clock must outlive the input, or the input be disposed first.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"

namespace engine {

class RecordingClock;
class VideoRecorder;

class CameraInput {
public:
    CameraInput(VideoRecorder& recorder, RecordingClock& clock, std::vector<Ref<Camera>> cameras);
    ~CameraInput();
    CameraInput(const CameraInput&) = delete;
    CameraInput& operator=(const CameraInput&) = delete;

    // Stops feeding the recorder (it is not finished: call FinishWriting yourself).
    void Dispose();
    bool isDisposed() const { return systemId_ == 0; }

    // Renders and commits one frame now; the frame loop calls it after each frame.
    // Returns whether a frame was committed.
    bool CaptureFrame();
    int framesCommitted() const { return framesCommitted_; }

private:
    VideoRecorder* recorder_;
    RecordingClock* clock_;
    std::vector<Ref<Camera>> cameras_;
    Ref<RenderTexture> target_;
    std::vector<uint8_t> pixels_;
    int systemId_ = 0;
    int framesCommitted_ = 0;
    bool warnedNoContext_ = false;
};

}  // namespace engine
