#pragma once
// Start for behaviours that have not started, and the per-frame messages of those that
// have: FixedUpdate, Update, LateUpdate.
#include <functional>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Behaviour;

class BehaviourTicker {
public:
    void QueueStart(Behaviour* behaviour);
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    // Each enabled behaviour on an active object that has started.
    void ForEachStarted(const std::function<void(Behaviour&)>& visit);
    // A destroyed behaviour leaves the per-frame list; O(1).
    void Remove(Behaviour* behaviour);
    void Clear();

private:
    void AddTicking(Behaviour* behaviour);
    void Compact();

    // Handles: a behaviour destroyed while it waits (disabled, say) drops out by itself.
    std::vector<Ref<Behaviour>> pendingStart_;
    std::vector<Behaviour*> ticking_;  // started behaviours with a per-frame message
    bool tickingHasHoles_ = false;
};

}  // namespace engine
