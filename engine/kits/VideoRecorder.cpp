// The recorder.
//   Shared ................ what the encoding thread and the caller share (queue, result)
//   Shared::Loop .......... the encoding thread: open, encode queued frames, finish, report
//   VideoRecorder ......... settings checks, frame slots, commits with back-pressure,
//                           finish and dispose
#include "engine/kits/VideoRecorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <deque>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/kits/KitsSystem.h"
#include "engine/kits/SafeFileCopy.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

struct Frame {
    std::vector<uint8_t> pixels;  // top row first, tightly packed
    // Frame period counted from the first frame; the encoder receives it as pts.
    int64_t slot = 0;
};

std::string RecordingFileName() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[64];
    std::strftime(text, sizeof(text), "recording-%Y%m%d-%H%M%S.mp4", &local);
    return text;
}

// Best effort: pushes the finished video to disk before it gets its final name, so that name is
// less likely to point at missing data after a power cut.
void FlushToDisk(const std::string& path) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

}  // namespace

// Everything the encoding thread touches.
struct VideoRecorder::Shared {
    // Settings and paths are filled in before the thread starts and not changed afterwards, so
    // Loop reads them without the lock. The mutex guards the fields below it that both threads
    // use.
    VideoEncoderSettings settings;
    std::string folder;
    std::string fileName;
    std::string temporaryPath;

    std::mutex mutex;
    // Shared by both directions: the encoding thread waits on it for work and CommitFrame waits on
    // it for room, hence notify_all throughout.
    std::condition_variable changed;
    std::deque<Frame> queue;
    std::vector<std::vector<uint8_t>> spare;  // buffers to reuse
    bool finishRequested = false;
    bool cancelled = false;
    std::string error;
    std::string codecName;
    std::shared_ptr<RecordingOperation> operation;
    std::thread thread;

    void Loop();
    void Fail(const std::string& message) {
        std::lock_guard lock(mutex);
        // Only the first message is kept, as later ones tend to be consequences of it. Once set,
        // CommitFrame refuses frames.
        if (error.empty()) {
            error = message;
        }
    }
};

// Runs on the encoding thread from start to end. A failure doesn't leave the loop: frames are
// still taken and dropped, so a blocked CommitFrame wakes up and the result is still delivered
// when FinishWriting asks for it.
void VideoRecorder::Shared::Loop() {
    VideoEncoder encoder;
    std::string problem;
    std::error_code ignored;
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    bool ok = false;
    if (made) {
        problem = "Cannot create the recordings folder " + folder + ": " + made.message();
    } else {
        ok = encoder.Open(temporaryPath, settings, problem);
    }
    {
        std::lock_guard lock(mutex);
        codecName = encoder.codecName();
    }
    if (!ok) {
        Fail(problem);
    }
    int64_t encoded = 0;
    bool stopped = false;
    for (;;) {
        Frame frame;
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [this] { return cancelled || finishRequested || !queue.empty(); });
            // Cancelling wins over queued frames, which are dropped. A finish request only ends
            // the loop once the queue is empty, so every committed frame gets its turn.
            if (cancelled || queue.empty()) {
                stopped = cancelled;
                break;  // cancelled, or finishing with everything encoded
            }
            frame = std::move(queue.front());
            queue.pop_front();
        }
        // Sent before encoding, so the caller can fill the freed place meanwhile. With the frame
        // in hand, up to five pictures can be pending.
        changed.notify_all();  // room for the next frame
        if (ok) {
            if (encoder.Encode(frame.pixels.data(), settings.width * 4, frame.slot, problem)) {
                ++encoded;
            } else {
                ok = false;
                Fail(problem);
            }
        }
        std::lock_guard lock(mutex);
        // The buffer goes back for CommitFrame to refill, which saves an allocation per frame.
        spare.push_back(std::move(frame.pixels));
    }

    std::string path;
    // Cancelled, failed and empty recordings leave no file behind; only an empty one needs its
    // message set here.
    if (stopped || !ok || encoded == 0) {
        encoder.Abandon();
        std::filesystem::remove(temporaryPath, ignored);
        if (ok && encoded == 0) {
            problem = "No frames were recorded";
        }
    } else if (!encoder.Finish(problem)) {
        std::filesystem::remove(temporaryPath, ignored);
        Fail(problem);
    } else {
        // The video is complete and closed at this point; only now does it move from its temporary
        // name to the real one.
        FlushToDisk(temporaryPath);
        CopyOutcome placed = SafeFileCopy::MoveIntoPlace(temporaryPath, folder, fileName);
        path = placed.path;
        problem = placed.error;
    }
    if (stopped) {
        return;  // disposed: nobody waits for a result
    }
    std::shared_ptr<RecordingOperation> op;
    {
        // FinishWriting stores the operation under the same lock as finishRequested, so it is set
        // whenever the loop ended without being cancelled.
        std::lock_guard lock(mutex);
        op = operation;
    }
    // Captures copies rather than this, because the recorder and its Shared may be destroyed
    // before the main thread runs the callback.
    KitsSystem::PostToMainThread([op, path, problem] {
        op->path = path;
        op->error = problem;
        if (!problem.empty()) {
            Debug::LogWarning("Recording failed: " + problem);
        }
        op->Complete();
    });
    op->MarkQueued();
}

VideoRecorder::VideoRecorder(int width, int height, int frameRate, int bitRate,
                             float keyframeInterval, const std::string& folder,
                             const std::string& preset)
    : width_(width), height_(height), frameRate_(frameRate) {
    // YUV420P stores color at half size both ways: 900 x 600 has 450 x 300 color planes, and an
    // odd size wouldn't divide.
    if (width <= 0 || height <= 0 || width % 2 != 0 || height % 2 != 0) {
        throw std::invalid_argument("VideoRecorder needs an even width and height, got " +
                                    std::to_string(width) + " x " + std::to_string(height));
    }
    if (frameRate <= 0 || frameRate > 240) {
        throw std::invalid_argument("VideoRecorder frame rate out of range: " +
                                    std::to_string(frameRate));
    }
    if (bitRate < 0 || keyframeInterval < 0.0f) {
        throw std::invalid_argument(
            "VideoRecorder bit rate and key-frame interval must not be "
            "negative");
    }
    KitsSystem::Install();
    shared_ = std::make_shared<Shared>();
    Shared& s = *shared_;
    s.settings.width = width;
    s.settings.height = height;
    s.settings.frameRate = frameRate;
    s.settings.bitRate =
        bitRate > 0 ? bitRate
                    : static_cast<int>(std::min<int64_t>(
                          static_cast<int64_t>(width) * height * frameRate / 10, 50'000'000));
    s.settings.keyframeInterval = keyframeInterval > 0.0f ? keyframeInterval : 3.0f;
    s.settings.preset = preset;
    s.folder = folder.empty() ? Application::persistentDataPath() + "/Recordings" : folder;
    s.fileName = RecordingFileName();
    static std::atomic<unsigned> counter{0};
    // Kept in the target folder so the final move stays within it. The process id and counter
    // separate recorders that start in the same second and so share a file name.
    s.temporaryPath = s.folder + "/." + s.fileName + "." + std::to_string(getpid()) + "-" +
                      std::to_string(counter++) + ".partial";
    // Started last, when all that Loop reads is in place. A plain pointer is enough because the
    // destructor joins the thread before Shared is released.
    s.thread = std::thread([shared = shared_.get()] { shared->Loop(); });
}

VideoRecorder::~VideoRecorder() {
    // After FinishWriting nothing is cancelled, so the join below waits until the remaining frames
    // are encoded and the file is in place.
    if (!finishing_) {
        std::lock_guard lock(shared_->mutex);
        shared_->cancelled = true;
    }
    shared_->changed.notify_all();
    shared_->thread.join();
}

int64_t VideoRecorder::SlotOf(int64_t timestampNs) const {
    if (!started_) {
        return 0;
    }
    // The frame period the time falls in; the small allowance absorbs clocks that round
    // an exact period to the nanosecond below.
    double periods = static_cast<double>(timestampNs - firstTimestampNs_) * frameRate_ / 1e9;
    return static_cast<int64_t>(std::floor(periods + 1e-3));
}

// lastSlot_ starts at -1 and SlotOf answers 0 before the first frame, so that one is accepted
// whatever its timestamp.
bool VideoRecorder::WantsFrame(int64_t timestampNs) const {
    return !finishing_ && SlotOf(timestampNs) > lastSlot_;
}

bool VideoRecorder::CommitFrame(const uint8_t* rgba, int stride, int64_t timestampNs) {
    if (finishing_) {
        return false;
    }
    // The stride may be negative for bottom-up images, so only its size is compared.
    if (!rgba || std::abs(stride) < width_ * 4) {
        throw std::invalid_argument("CommitFrame needs " + std::to_string(width_) +
                                    " RGBA pixels per row");
    }
    int64_t slot = SlotOf(timestampNs);
    if (slot <= lastSlot_) {
        return false;
    }
    Shared& s = *shared_;
    std::vector<uint8_t> pixels;
    {
        // Back-pressure: wait for the encoder to take a frame.
        std::unique_lock lock(s.mutex);
        s.changed.wait(lock, [&s] {
            // An error also ends the wait, since a failed recording has no use for more frames.
            return static_cast<int>(s.queue.size()) < kQueueFrames || !s.error.empty();
        });
        if (!s.error.empty()) {
            return false;
        }
        if (!s.spare.empty()) {
            pixels = std::move(s.spare.back());
            s.spare.pop_back();
        }
    }
    // Copied outside the lock so the encoding thread isn't held up. Rows are packed without
    // padding, which is the width * 4 stride that Loop hands to the encoder.
    size_t rowBytes = static_cast<size_t>(width_) * 4;
    pixels.resize(rowBytes * height_);
    for (int row = 0; row < height_; ++row) {
        std::memcpy(pixels.data() + row * rowBytes,
                    rgba + static_cast<std::ptrdiff_t>(row) * stride, rowBytes);
    }
    // The clock starts with the first frame that is really queued; one refused above leaves no
    // trace in the timing.
    if (!started_) {
        started_ = true;
        firstTimestampNs_ = timestampNs;
        slot = 0;
    }
    {
        std::lock_guard lock(s.mutex);
        s.queue.push_back(Frame{std::move(pixels), slot});
    }
    s.changed.notify_all();
    // Slots may jump: after slot 3, a late frame can land in slot 6, and the gap in pts keeps the
    // earlier picture on screen longer.
    lastSlot_ = slot;
    ++framesCommitted_;
    return true;
}

bool VideoRecorder::CommitFrame(const Texture2D& texture, int64_t timestampNs) {
    if (texture.width() != width_ || texture.height() != height_) {
        throw std::invalid_argument("CommitFrame needs a " + std::to_string(width_) + " x " +
                                    std::to_string(height_) + " texture, got " +
                                    std::to_string(texture.width()) + " x " +
                                    std::to_string(texture.height()));
    }
    const auto& pixels = texture.GetPixels32();
    const auto* bytes = reinterpret_cast<const uint8_t*>(pixels.data());
    int stride = width_ * 4;
    // Textures keep rows bottom to top: start at the top row and walk down.
    return CommitFrame(bytes + static_cast<std::ptrdiff_t>(height_ - 1) * stride, -stride,
                       timestampNs);
}

std::shared_ptr<RecordingOperation> VideoRecorder::FinishWriting() {
    if (operation_) {
        return operation_;
    }
    operation_ = std::make_shared<RecordingOperation>();
    // Refuses further frames at once on the caller's side, while those already queued are still
    // encoded.
    finishing_ = true;
    {
        std::lock_guard lock(shared_->mutex);
        shared_->operation = operation_;
        shared_->finishRequested = true;
    }
    shared_->changed.notify_all();
    return operation_;
}

// Returns without waiting; the thread drops the queue and removes the partial file, and the
// destructor joins it. After FinishWriting this does nothing, so a finish under way isn't
// interrupted.
void VideoRecorder::Dispose() {
    if (finishing_) {
        return;
    }
    finishing_ = true;
    {
        std::lock_guard lock(shared_->mutex);
        shared_->cancelled = true;
    }
    shared_->changed.notify_all();
}

std::string VideoRecorder::codecName() const {
    // The encoding thread writes this string, so it is copied out under the lock.
    std::lock_guard lock(shared_->mutex);
    return shared_->codecName;
}

std::string VideoRecorder::error() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->error;
}

}  // namespace engine
