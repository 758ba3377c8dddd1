#pragma once
// The worker threads that build chunk meshes: a fixed pool of the hardware's threads less
// one, fed from one queue. Finished jobs wait in a second queue that the frame loop drains
// on the main thread, handing each result to its chunk if the chunk still lives.
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "game/voxel/engine/ChunkMeshJob.h"

namespace blockbox {

class ChunkBuildPool {
public:
    // The pool of the process, started on first use (main thread).
    static ChunkBuildPool& Shared();

    explicit ChunkBuildPool(int threadCount);
    ~ChunkBuildPool();
    ChunkBuildPool(const ChunkBuildPool&) = delete;
    ChunkBuildPool& operator=(const ChunkBuildPool&) = delete;

    // Queues the job; false when the pool takes no jobs (no workers, or shutting down).
    bool Submit(std::shared_ptr<ChunkMeshJob> job);
    // Main thread: hands every finished job to its chunk. Returns how many were handed.
    int DrainFinished();
    // Main thread: waits until every queued job is finished, then drains (tests, loading).
    void WaitAndDrain();

    int threadCount() const { return static_cast<int>(workers_.size()); }
    // hardware threads less one, at least one.
    static int DefaultThreadCount();

private:
    void WorkerLoop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::shared_ptr<ChunkMeshJob>> queue_;
    std::vector<std::shared_ptr<ChunkMeshJob>> finished_;
    int running_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
    int drainSystem_ = 0;
};

}  // namespace blockbox
