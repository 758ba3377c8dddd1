#pragma once
// What VideoRecorder::FinishWriting returns: yield it from a routine; once done, `path`
// is the finished MP4 (empty with `error` set when the recording failed).
#include <condition_variable>
#include <mutex>
#include <string>

#include "engine/coroutine/YieldInstructions.h"

namespace engine {

class RecordingOperation : public AsyncOperation {
public:
    std::string path;
    std::string error;

    // Blocks until the encoder thread is done (or `seconds` pass) and delivers the result
    // (main thread; tests and tools). Returns isDone.
    bool Wait(double seconds = 120.0);
    // Blocks until the result is queued (or `seconds` pass) and leaves the delivery to the
    // next frame (tests of routines). Returns whether it is queued.
    bool WaitUntilQueued(double seconds = 120.0);

    // Encoder side: the result is queued for the main thread.
    void MarkQueued();

private:
    std::mutex mutex_;
    std::condition_variable queuedChanged_;
    bool queued_ = false;
};

}  // namespace engine
