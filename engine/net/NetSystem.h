#pragma once
// Hands finished web requests back to the main thread: the frame loop drains the network
// thread's completions at the start of each frame (FramePhase::Input), so routines waiting
// on a request resume in that frame's routine pass.
#include <memory>

namespace engine {

class WebRequest;

class NetSystem {
public:
    // Registers the drain with the frame loop; safe to call more than once.
    static void Install();
    // Delivers every finished transfer now (main thread). Returns how many were delivered.
    static int DeliverCompleted();
    // Requests sent and not yet delivered (main thread).
    static int pendingCount();

    // Used by WebRequest.
    static void Track(const std::shared_ptr<WebRequest>& request);
};

}  // namespace engine
