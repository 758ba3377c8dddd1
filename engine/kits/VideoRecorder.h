#pragma once
// Records an MP4 (H.264, no audio) from RGBA frames. Frames are converted and encoded on
// the recorder's own thread; at most kQueueFrames wait for it, and CommitFrame blocks
// when they are all taken, so a slow machine slows the game instead of filling memory.
//
//     VideoRecorder recorder(900, 600, 30, 4'000'000, 3);
//     RealtimeClock clock;
//     recorder.CommitFrame(pixels, 900 * 4, clock.timestampNs());   // each frame
//     co_yield recorder.FinishWriting();   // then operation->path is the file
//
// Frame times map onto the frame rate's grid from the first frame: a frame belongs to the
// period it falls in, and one that falls in the same period as the frame before is
// skipped (a 60 fps game gives a 30 fps video).
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/kits/RecordingOperation.h"
#include "engine/kits/VideoEncoder.h"

namespace engine {

class Texture2D;

class VideoRecorder {
public:
    static constexpr int kQueueFrames = 4;

    // `bitRate` in bits per second (0: about 0.1 bit per pixel and frame);
    // `keyframeInterval` in seconds. The file goes to `folder` (default: "Recordings"
    // under the data folder). Throws std::invalid_argument for odd or non-positive sizes
    // and rates.
    VideoRecorder(int width, int height, int frameRate, int bitRate = 0,
                  float keyframeInterval = 3.0f, const std::string& folder = "",
                  const std::string& preset = "veryfast");
    // Stops a recording that was not finished and removes its partial file.
    ~VideoRecorder();
    VideoRecorder(const VideoRecorder&) = delete;
    VideoRecorder& operator=(const VideoRecorder&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    int frameRate() const { return frameRate_; }

    // Rows of width x height RGBA pixels `stride` bytes apart, top row first (a bottom-up
    // image passes its last row and a negative stride). Returns false when the frame is
    // skipped: same frame slot as the last, finished, or failed.
    bool CommitFrame(const uint8_t* rgba, int stride, int64_t timestampNs);
    // A texture of the video's size (rows bottom to top, as textures keep them).
    bool CommitFrame(const Texture2D& texture, int64_t timestampNs);
    // Whether a frame at this time would be kept (so callers can skip rendering it).
    bool WantsFrame(int64_t timestampNs) const;

    // Ends the recording; the operation completes on the main thread with the path.
    // Calling it again returns the same operation.
    std::shared_ptr<RecordingOperation> FinishWriting();
    // Stops without a file.
    void Dispose();

    int framesCommitted() const { return framesCommitted_; }
    // Set once the encoder has started ("libx264" normally).
    std::string codecName() const;
    // The first error the encoder met, or empty.
    std::string error() const;
    bool isFinished() const { return finishing_; }

private:
    struct Shared;
    int64_t SlotOf(int64_t timestampNs) const;

    int width_;
    int height_;
    int frameRate_;
    bool started_ = false;
    int64_t firstTimestampNs_ = 0;
    int64_t lastSlot_ = -1;
    int framesCommitted_ = 0;
    bool finishing_ = false;
    std::shared_ptr<RecordingOperation> operation_;
    std::shared_ptr<Shared> shared_;
};

}  // namespace engine
