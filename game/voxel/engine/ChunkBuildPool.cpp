/*
 * Runs chunk mesh jobs on worker threads and gives the results back on the main thread. A job goes
 * from Submit into the waiting queue, through a worker that runs it without the lock, to the
 * finished list, which a per-frame system drains. One mutex guards both lists, the running count
 * and the stop flag.
 */
#include "game/voxel/engine/ChunkBuildPool.h"

#include <algorithm>

#include "engine/core/Player.h"
#include "game/voxel/engine/VoxelChunk.h"

namespace blockbox {

ChunkBuildPool& ChunkBuildPool::Shared() {
    static ChunkBuildPool pool(DefaultThreadCount());
    return pool;
}

int ChunkBuildPool::DefaultThreadCount() {
    const int hardware = static_cast<int>(std::thread::hardware_concurrency());
    // hardware_concurrency may report 0 when the count is unknown; 0 - 1 is then raised to 1,
    // while 8 gives 7.
    return std::max(1, hardware - 1);
}

ChunkBuildPool::ChunkBuildPool(int threadCount) {
    for (int i = 0; i < threadCount; ++i) {
        workers_.emplace_back([this] { WorkerLoop(); });
    }
    // Results reach their chunks after the frame's updates, before it is drawn.
    drainSystem_ =
        engine::Player::AddSystem(engine::FramePhase::AfterUpdate, [this] { DrainFinished(); });
}

ChunkBuildPool::~ChunkBuildPool() {
    engine::Player::RemoveSystem(drainSystem_);
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& worker : workers_) {
        worker.join();
    }
}

bool ChunkBuildPool::Submit(std::shared_ptr<ChunkMeshJob> job) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_ || workers_.empty()) {
            return false;
        }
        queue_.push_back(std::move(job));
    }
    wake_.notify_one();
    return true;
}

void ChunkBuildPool::WorkerLoop() {
    for (;;) {
        std::shared_ptr<ChunkMeshJob> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Stopping wins over queued work, so jobs still waiting at shutdown are not run.
            if (stopping_) {
                return;
            }
            job = std::move(queue_.front());
            queue_.pop_front();
            // Counted under the same lock as the pop, so WaitAndDrain cannot take a job in
            // progress for an idle pool.
            ++running_;
        }
        job->Run();
        {
            std::lock_guard lock(mutex_);
            // The main thread lets go of the job (and its chunk handle) when it drains.
            finished_.push_back(std::move(job));
            --running_;
        }
        idle_.notify_all();
    }
}

int ChunkBuildPool::DrainFinished() {
    std::vector<std::shared_ptr<ChunkMeshJob>> done;
    {
        std::lock_guard lock(mutex_);
        // The list is taken out whole because TakeFinishedBuild may call Submit, which locks this
        // same non-recursive mutex.
        done.swap(finished_);
    }
    int handed = 0;
    for (const auto& job : done) {
        if (VoxelChunk* chunk = job->chunk.get()) {
            handed += chunk->TakeFinishedBuild(job) ? 1 : 0;
        }
    }
    return handed;
}

void ChunkBuildPool::WaitAndDrain() {
    {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return queue_.empty() && running_ == 0; });
    }
    DrainFinished();
}

}  // namespace blockbox
