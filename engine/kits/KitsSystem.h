#pragma once
// Background work of the platform kits (file copies, launching programs, finishing
// videos) and the queue that brings their results back to the main thread, drained at
// the start of each frame. Callbacks given to the kits always run on the main thread.
#include <functional>

namespace engine {

class KitsSystem {
public:
    // Registers the drain with the frame loop; safe to call more than once.
    static void Install();
    // Runs `job` on the kits' worker thread, in the order posted.
    static void RunInBackground(std::function<void()> job);
    // Queues `callback` for the main thread (any thread may call this).
    static void PostToMainThread(std::function<void()> callback);
    // Runs the queued callbacks now (main thread). Returns how many ran.
    static int DeliverPending();
    // Waits until the worker has nothing left (or `seconds` pass), then delivers the
    // callbacks (main thread; tests and tools). Returns whether the worker went idle.
    static bool WaitIdle(double seconds = 60.0);
};

}  // namespace engine
