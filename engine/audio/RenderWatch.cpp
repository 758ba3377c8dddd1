/*
 * Keeps one process-wide render count under a mutex; Rendered raises it and wakes all waiters,
 * which compare it with a count read earlier.
 */
#include "engine/audio/RenderWatch.h"

#include <condition_variable>
#include <mutex>

namespace engine {
namespace {

struct WatchState {
    std::mutex mutex;
    std::condition_variable rendered;
    std::uint64_t count = 0;
};

WatchState& State() {
    static WatchState state;
    return state;
}

}  // namespace

std::uint64_t RenderWatch::count() {
    WatchState& state = State();
    std::lock_guard lock(state.mutex);
    return state.count;
}

bool RenderWatch::WaitAfter(std::uint64_t seen, std::chrono::milliseconds timeout) {
    WatchState& state = State();
    std::unique_lock lock(state.mutex);
    // The condition is tested before sleeping, so a render between reading count() and this call
    // is not missed.
    return state.rendered.wait_for(lock, timeout, [&] { return state.count > seen; });
}

void RenderWatch::Rendered() {
    WatchState& state = State();
    {
        std::lock_guard lock(state.mutex);
        ++state.count;
    }
    state.rendered.notify_all();
}

}  // namespace engine
