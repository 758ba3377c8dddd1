/*
 * Lets a thread block until the recording's result has been queued, using a flag guarded by a
 * mutex.
 */
#include "engine/kits/RecordingOperation.h"

#include <chrono>

#include "engine/kits/KitsSystem.h"

namespace engine {

bool RecordingOperation::Wait(double seconds) {
    // A timeout is not reported separately: delivery is still tried, and `isDone` tells the
    // outcome.
    WaitUntilQueued(seconds);
    KitsSystem::DeliverPending();
    return isDone;
}

bool RecordingOperation::WaitUntilQueued(double seconds) {
    std::unique_lock lock(mutex_);
    return queuedChanged_.wait_for(lock, std::chrono::duration<double>(seconds),
                                   [this] { return queued_; });
}

void RecordingOperation::MarkQueued() {
    {
        // Setting the flag under the mutex keeps a waiter from missing the notification between
        // its check and its sleep.
        std::lock_guard lock(mutex_);
        queued_ = true;
    }
    queuedChanged_.notify_all();
}

}  // namespace engine
