/*
 * Holds completion callbacks until an operation finishes, then runs them in the order they were
 * added.
 */
#include "engine/coroutine/YieldInstructions.h"

namespace engine {

void AsyncOperation::OnCompleted(std::function<void()> callback) {
    if (isDone) {
        callback();
        return;
    }
    completed_.push_back(std::move(callback));
}

void AsyncOperation::Complete() {
    if (isDone) {
        return;
    }
    // Set before the callbacks run, so one registered from inside another runs at once.
    isDone = true;
    progress = 1.0f;
    auto callbacks = std::move(completed_);
    completed_.clear();
    for (auto& callback : callbacks) {
        callback();
    }
}

}  // namespace engine
