/*
 * Moves behaviours from the start queue into one list per message and walks those lists to deliver
 * the messages. RunStarts calls Start and then lists the behaviour under every message; Tick drops
 * it from a list once the default implementation has cleared its flag. Each behaviour stores its
 * position in each list, so leaving takes no search. Leaving only writes null, and Compact closes
 * the gaps after the LateUpdate pass.
 */
#include "engine/core/BehaviourTicker.h"

#include <tuple>

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"

namespace engine {

void BehaviourTicker::QueueStart(Behaviour* behaviour) {
    pendingStart_.emplace_back(behaviour);
}

void BehaviourTicker::AddTicking(Behaviour* behaviour) {
    // Ties the array size written out in Behaviour to the number of messages here.
    static_assert(std::tuple_size_v<decltype(behaviour->tickIndex_)> == kMessages);
    if (behaviour->ticking_) {
        return;
    }
    behaviour->ticking_ = true;
    for (int m = 0; m < kMessages; ++m) {
        behaviour->tickIndex_[m] = static_cast<int>(lists_[m].size());
        lists_[m].push_back(behaviour);
    }
}

// Writes null instead of erasing, so running loops and the stored positions of others stay valid.
// From {A, B, C}, dropping B gives {A, null, C} with C still at 2; Compact later makes it {A, C}
// with C at 1. A second Drop finds -1 and does nothing.
void BehaviourTicker::Drop(Message message, Behaviour* behaviour) {
    int& index = behaviour->tickIndex_[message];
    if (index >= 0) {
        lists_[message][static_cast<std::size_t>(index)] = nullptr;
        index = -1;
        holes_[message] = true;
    }
}

// The lists hold raw pointers, so this has to run before the behaviour's memory is freed.
void BehaviourTicker::Remove(Behaviour* behaviour) {
    for (int m = 0; m < kMessages; ++m) {
        Drop(static_cast<Message>(m), behaviour);
    }
}

void BehaviourTicker::SleepUpdate(Behaviour* behaviour) {
    if (behaviour->ticking_) {
        Drop(UpdateMessage, behaviour);
        behaviour->updateSleeping_ = true;
    }
}

void BehaviourTicker::WakeUpdate(Behaviour* behaviour) {
    if (!behaviour->updateSleeping_) {
        return;
    }
    behaviour->updateSleeping_ = false;
    // The index test prevents a second entry. A behaviour that had left because its Update is the
    // default gets listed again here, and the next pass drops it by its flag.
    if (behaviour->tickIndex_[UpdateMessage] < 0 && !behaviour->destroyQueued_) {
        behaviour->tickIndex_[UpdateMessage] = static_cast<int>(lists_[UpdateMessage].size());
        lists_[UpdateMessage].push_back(behaviour);
    }
}

void BehaviourTicker::Compact() {
    for (int m = 0; m < kMessages; ++m) {
        if (!holes_[m]) {
            continue;
        }
        std::vector<Behaviour*>& list = lists_[m];
        std::size_t write = 0;
        // Writing in place works because write never gets ahead of the element being read; the
        // order of the survivors is kept.
        for (Behaviour* behaviour : list) {
            if (behaviour) {
                behaviour->tickIndex_[m] = static_cast<int>(write);
                list[write++] = behaviour;
            }
        }
        list.resize(write);
        holes_[m] = false;
    }
}

std::size_t BehaviourTicker::listed(Message message) const {
    std::size_t count = 0;
    for (const Behaviour* behaviour : lists_[message]) {
        count += behaviour ? 1 : 0;
    }
    return count;
}

void BehaviourTicker::RunStarts() {
    // Starts may enable or create more behaviours; the index loop picks them up.
    std::vector<Ref<Behaviour>> waiting;
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Behaviour* behaviour = pendingStart_[i].get();
        // Skips entries whose behaviour is gone, already started through an earlier entry, or
        // about to be destroyed; none of these is queued again.
        if (!behaviour || behaviour->started_ || behaviour->destroyQueued_) {
            continue;
        }
        // Not active yet: kept for the next RunStarts, however many passes that takes.
        if (!behaviour->isActiveAndEnabled()) {
            waiting.push_back(pendingStart_[i]);
            continue;
        }
        // Set before the call, so a duplicate entry met later in this loop does not run Start
        // twice.
        behaviour->started_ = true;
        World::SafeCall(*behaviour, [behaviour] { behaviour->Start(); });
        // Through the handle: Start may have destroyed the behaviour at once.
        if (Behaviour* started = pendingStart_[i].get(); started && !started->destroyQueued_) {
            AddTicking(started);
        }
    }
    pendingStart_ = std::move(waiting);
}

namespace {
// The order has to match the Message enum, which indexes this array.
constexpr std::array<bool Behaviour::Dispatch::*, BehaviourTicker::kMessages> kFlags = {
    &Behaviour::Dispatch::fixedUpdate, &Behaviour::Dispatch::update,
    &Behaviour::Dispatch::lateUpdate, &Behaviour::Dispatch::onGUI};
}  // namespace

// Delivers one message to the behaviours listed when the pass begins. The flag starts true and the
// default implementation clears it, so an override that calls the base version also drops out of
// the list.
template <class Call>
void BehaviourTicker::Tick(Message message, Call call) {
    std::vector<Behaviour*>& list = lists_[message];
    bool Behaviour::Dispatch::*flag = kFlags[message];
    // Behaviours added during the loop start ticking next frame.
    std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = list[i];
        if (!behaviour) {
            continue;
        }
        if (!(behaviour->dispatch_.*flag)) {
            Drop(message, behaviour);
            continue;
        }
        // Inactive behaviours keep their place and are just skipped, so they resume in the same
        // order.
        if (!behaviour->isActiveAndEnabled()) {
            continue;
        }
        call(behaviour);
        // Still listed means still alive: the default message has cleared its flag.
        if (list[i] == behaviour && !(behaviour->dispatch_.*flag)) {
            Drop(message, behaviour);
        }
    }
}

void BehaviourTicker::RunFixedUpdate() {
    Tick(FixedUpdateMessage, [](Behaviour* b) { World::SafeCall(*b, [b] { b->FixedUpdate(); }); });
}

void BehaviourTicker::RunUpdate() {
    Tick(UpdateMessage, [](Behaviour* b) { World::SafeCall(*b, [b] { b->Update(); }); });
}

void BehaviourTicker::RunLateUpdate() {
    Tick(LateUpdateMessage, [](Behaviour* b) { World::SafeCall(*b, [b] { b->LateUpdate(); }); });
    // Must follow the loop: compacting during a pass would shift entries under its index.
    Compact();
}

void BehaviourTicker::ForEachWithOnGUI(const std::function<void(Behaviour&)>& visit) {
    Tick(OnGUIMessage, [&](Behaviour* b) { visit(*b); });
}

void BehaviourTicker::Clear() {
    // Every behaviour is destroyed by now, so the lists hold only holes.
    pendingStart_.clear();
    for (int m = 0; m < kMessages; ++m) {
        lists_[m].clear();
        holes_[m] = false;
    }
}

}  // namespace engine
