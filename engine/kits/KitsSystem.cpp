/*
 * Moves work off the main thread and its results back. Jobs go into a queue that a single worker
 * thread empties in order; a job hands its result to a second queue, which the frame loop drains
 * in its input phase. Each queue has its own mutex, and neither is held while a job or callback
 * runs, so both kinds of code may post more work.
 */
#include "engine/kits/KitsSystem.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Player.h"
#include "engine/core/SystemInstall.h"

namespace engine {
namespace {

// One thread, started on first use and joined at exit after its queue is empty.
class Worker {
public:
    static Worker& Get() {
        static Worker worker;
        return worker;
    }

    void Post(std::function<void()> job) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        // Loop and WaitIdle wait on the same condition variable for different things, so waking
        // just one thread could pick the wrong one and leave the other asleep.
        changed_.notify_all();
    }

    bool WaitIdle(double seconds) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::duration<double>(seconds),
                                 [this] { return jobs_.empty() && !busy_; });
    }

    // Stopping doesn't discard work: Loop leaves only once the queue is empty, so join waits for
    // the jobs still queued.
    ~Worker() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }

private:
    Worker() : thread_([this] { Loop(); }) {}

    void Loop() {
        std::unique_lock lock(mutex_);
        for (;;) {
            changed_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty()) {
                return;  // stopping, and everything posted has run
            }
            std::function<void()> job = std::move(jobs_.front());
            jobs_.pop_front();
            // Set under the same lock that removed the job; otherwise WaitIdle could find an empty
            // queue and report idle while the job was about to run.
            busy_ = true;
            lock.unlock();
            // An exception leaving the thread's function would end the whole program, so it is
            // logged and the loop goes on to the next job.
            try {
                job();
            } catch (const std::exception& error) {
                Debug::LogError(std::string("A background kit job failed: ") + error.what());
            }
            lock.lock();
            busy_ = false;
            changed_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    // Declared last so that the mutex, queue and flags are already constructed when the
    // constructor starts Loop on this thread.
    std::thread thread_;
};

std::mutex& MainQueueMutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<std::function<void()>>& MainQueue() {
    static std::vector<std::function<void()>> queue;
    return queue;
}

}  // namespace

void KitsSystem::Install() {
    static SystemInstall install;
    if (!install.Join()) {
        return;
    }
    Player::AddSystem(FramePhase::Input, [] { DeliverPending(); });
}

void KitsSystem::RunInBackground(std::function<void()> job) {
    Install();
    Worker::Get().Post(std::move(job));
}

void KitsSystem::PostToMainThread(std::function<void()> callback) {
    std::lock_guard lock(MainQueueMutex());
    MainQueue().push_back(std::move(callback));
}

int KitsSystem::DeliverPending() {
    std::vector<std::function<void()>> callbacks;
    {
        std::lock_guard lock(MainQueueMutex());
        // Swapping the queue out lets callbacks run without the lock. A callback that posts
        // another doesn't deadlock, and the new one waits for the next drain.
        callbacks.swap(MainQueue());
    }
    for (auto& callback : callbacks) {
        try {
            callback();
        } catch (const std::exception& error) {
            Debug::LogException(error.what(), "kit callback");
        }
    }
    return static_cast<int>(callbacks.size());
}

bool KitsSystem::WaitIdle(double seconds) {
    bool idle = Worker::Get().WaitIdle(seconds);
    // Callbacks are delivered even after a timeout. What a job posted before the worker went idle
    // is already queued here, so its callback runs before this returns.
    DeliverPending();
    return idle;
}

}  // namespace engine
