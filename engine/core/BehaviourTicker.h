#pragma once
// Start for behaviours that have not started, and the per-frame messages of those that
// have: FixedUpdate, Update, LateUpdate and OnGUI. Each message keeps its own list in start
// order; a behaviour whose message turns out to be the default leaves that list, so a
// message a behaviour does not have costs nothing from its second frame on.
#include <array>
#include <functional>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Behaviour;

class BehaviourTicker {
public:
    enum Message { FixedUpdateMessage, UpdateMessage, LateUpdateMessage, OnGUIMessage, kMessages };

    void QueueStart(Behaviour* behaviour);
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    // Each started behaviour on an active object, enabled, that may have OnGUI.
    void ForEachWithOnGUI(const std::function<void(Behaviour&)>& visit);
    // A destroyed behaviour leaves the per-frame lists; O(1).
    void Remove(Behaviour* behaviour);
    // Takes a started behaviour out of the Update list until Wake; its other messages go on.
    void SleepUpdate(Behaviour* behaviour);
    // Puts a sleeping behaviour back at the end of the Update list; it is called from the
    // next Update pass on.
    void WakeUpdate(Behaviour* behaviour);
    void Clear();

    // How many behaviours a message's list holds (tests).
    std::size_t listed(Message message) const;

private:
    void AddTicking(Behaviour* behaviour);
    template <class Call>
    void Tick(Message message, Call call);
    void Drop(Message message, Behaviour* behaviour);
    void Compact();

    // Handles: a behaviour destroyed while it waits (disabled, say) drops out by itself.
    std::vector<Ref<Behaviour>> pendingStart_;
    // Started behaviours that may have the message; null where one left.
    std::array<std::vector<Behaviour*>, kMessages> lists_;
    std::array<bool, kMessages> holes_{};
};

}  // namespace engine
