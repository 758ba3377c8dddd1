#include "engine/core/BehaviourTicker.h"

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"

namespace engine {

void BehaviourTicker::QueueStart(Behaviour* behaviour) {
    pendingStart_.emplace_back(behaviour);
}

void BehaviourTicker::AddTicking(Behaviour* behaviour) {
    if (behaviour->tickIndex_ >= 0) {
        return;
    }
    behaviour->tickIndex_ = static_cast<int>(ticking_.size());
    ticking_.push_back(behaviour);
}

void BehaviourTicker::Remove(Behaviour* behaviour) {
    if (behaviour->tickIndex_ >= 0) {
        ticking_[behaviour->tickIndex_] = nullptr;
        behaviour->tickIndex_ = -1;
        tickingHasHoles_ = true;
    }
}

void BehaviourTicker::Compact() {
    if (!tickingHasHoles_) {
        return;
    }
    std::size_t write = 0;
    for (Behaviour* behaviour : ticking_) {
        if (behaviour) {
            behaviour->tickIndex_ = static_cast<int>(write);
            ticking_[write++] = behaviour;
        }
    }
    ticking_.resize(write);
    tickingHasHoles_ = false;
}

void BehaviourTicker::RunStarts() {
    // Starts may enable or create more behaviours; the index loop picks them up.
    std::vector<Ref<Behaviour>> waiting;
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Behaviour* behaviour = pendingStart_[i].get();
        if (!behaviour || behaviour->started_ || behaviour->destroyQueued_) {
            continue;
        }
        if (!behaviour->isActiveAndEnabled()) {
            waiting.push_back(pendingStart_[i]);
            continue;
        }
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
template <class Message>
void Tick(std::vector<Behaviour*>& list, bool Behaviour::Dispatch::*flag, Message message) {
    // Behaviours added during the loop start ticking next frame.
    std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = list[i];
        if (!behaviour || !(behaviour->dispatch_.*flag) || !behaviour->isActiveAndEnabled()) {
            continue;
        }
        World::SafeCall(*behaviour, [&] { message(behaviour); });
    }
}
}  // namespace

void BehaviourTicker::RunFixedUpdate() {
    Tick(ticking_, &Behaviour::Dispatch::fixedUpdate, [](Behaviour* b) { b->FixedUpdate(); });
}

void BehaviourTicker::RunUpdate() {
    Tick(ticking_, &Behaviour::Dispatch::update, [](Behaviour* b) { b->Update(); });
}

void BehaviourTicker::RunLateUpdate() {
    Tick(ticking_, &Behaviour::Dispatch::lateUpdate, [](Behaviour* b) { b->LateUpdate(); });
    Compact();
}

void BehaviourTicker::ForEachStarted(const std::function<void(Behaviour&)>& visit) {
    std::size_t count = ticking_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = ticking_[i];
        if (behaviour && behaviour->isActiveAndEnabled()) {
            visit(*behaviour);
        }
    }
}

void BehaviourTicker::Clear() {
    // Every behaviour is destroyed by now, so the list holds only holes.
    pendingStart_.clear();
    ticking_.clear();
    tickingHasHoles_ = false;
}

}  // namespace engine
