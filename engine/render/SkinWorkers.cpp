/*
 * Shares out the ranges of one Run at a time through a counter guarded by mutex_: the caller and
 * the helper threads each take next_, run that range with the lock released, and come back for
 * another. A raised generation_ wakes the helpers, and the last range to finish wakes the caller.
 * work_ points at the caller's own function, so Run must not return before running_ is 0.
 */
#include "engine/render/SkinWorkers.h"

#include <algorithm>

namespace engine::detail {

SkinWorkers& SkinWorkers::Shared() {
    // Never destroyed: the workers wait until the process ends.
    static auto* workers = new SkinWorkers(3);
    return *workers;
}

SkinWorkers& SkinWorkers::Wide() {
    static auto* workers =
        new SkinWorkers(std::max<std::size_t>(1, std::thread::hardware_concurrency()) - 1);
    return *workers;
}

SkinWorkers::SkinWorkers(std::size_t threads) {
    for (std::size_t t = 0; t < threads; ++t) {
        try {
            threads_.emplace_back(&SkinWorkers::Serve, this);
            // A detached thread keeps its entry in the vector, so threadCount() still counts it.
            threads_.back().detach();
        } catch (...) {
            break;  // fewer helpers; the calling thread does the rest
        }
    }
}

bool SkinWorkers::RunNext(std::unique_lock<std::mutex>& lock) {
    if (!work_ || next_ >= ranges_) {
        return false;
    }
    const std::size_t range = next_++;
    ++running_;
    const std::function<void(std::size_t)>& work = *work_;
    lock.unlock();
    work(range);
    lock.lock();
    --running_;
    if (next_ >= ranges_ && running_ == 0) {
        done_.notify_all();
    }
    return true;
}

void SkinWorkers::Serve() {
    std::unique_lock<std::mutex> lock(mutex_);
    // A helper that gets here after Run raised generation_ sleeps through that call; the caller
    // finishes the ranges without it.
    std::uint64_t seen = generation_;
    while (true) {
        wake_.wait(lock, [&] { return generation_ != seen; });
        seen = generation_;
        while (RunNext(lock)) {
        }
    }
}

void SkinWorkers::Run(std::size_t ranges, const std::function<void(std::size_t)>& work) {
    std::lock_guard<std::mutex> one(runLock_);
    std::unique_lock<std::mutex> lock(mutex_);
    work_ = &work;
    next_ = 0;
    ranges_ = ranges;
    ++generation_;
    wake_.notify_all();
    while (RunNext(lock)) {
    }
    done_.wait(lock, [&] { return running_ == 0; });
    work_ = nullptr;
}

}  // namespace engine::detail
