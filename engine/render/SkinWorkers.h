#pragma once
// Threads kept for skinning large meshes and for binding: started once, they wait between
// calls, so a pose or a binding step costs no thread start. The calling thread works too and
// takes over any range no worker has begun, so a busy machine slows a call down but never
// stalls it.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::detail {

class SkinWorkers {
public:
    static SkinWorkers& Shared();
    // One thread less than the processors, for binding steps that split over every core.
    static SkinWorkers& Wide();

    std::size_t threadCount() const { return threads_.size(); }

    // Calls work(r) once for every r in [0, ranges), side by side; returns when all ended.
    void Run(std::size_t ranges, const std::function<void(std::size_t)>& work);

private:
    explicit SkinWorkers(std::size_t threads);
    void Serve();
    // Takes the next range not begun and runs it; false when none is left.
    bool RunNext(std::unique_lock<std::mutex>& lock);

    std::mutex runLock_;  // one Run at a time
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    const std::function<void(std::size_t)>* work_ = nullptr;
    std::size_t next_ = 0;
    std::size_t ranges_ = 0;
    std::size_t running_ = 0;
    std::uint64_t generation_ = 0;
    std::vector<std::thread> threads_;
};

}  // namespace engine::detail
