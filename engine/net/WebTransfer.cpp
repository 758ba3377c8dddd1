/*
 * Signals the end of a transfer across threads; taking the mutex also makes the outcome written
 * before MarkFinished visible to whoever sees the flag.
 */
#include "engine/net/WebTransfer.h"

#include <chrono>

namespace engine {

void WebTransfer::MarkFinished() {
    {
        std::lock_guard lock(mutex_);
        finished_ = true;
    }
    finishedChanged_.notify_all();
}

bool WebTransfer::WaitFinished(double seconds) {
    std::unique_lock lock(mutex_);
    // The predicate covers early finishes and spurious wakeups.
    return finishedChanged_.wait_for(lock, std::chrono::duration<double>(seconds),
                                     [this] { return finished_; });
}

bool WebTransfer::finished() const {
    std::lock_guard lock(mutex_);
    return finished_;
}

}  // namespace engine
