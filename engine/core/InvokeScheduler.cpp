/*
 * Keeps delayed calls in one list and runs those whose time has come. Add also files each call
 * under its owner, so Cancel and Has need not search the whole list. Cancelling just marks a call;
 * Run erases marked ones after its loop, so calls may add or cancel others while it runs.
 */
#include "engine/core/InvokeScheduler.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"

namespace engine {

// A negative delay counts as 0. Added at time 10 with delay 0.5 and rate 2, a call is due at 10.5,
// then 12.5.
void InvokeScheduler::Add(Behaviour* owner, std::string name, std::function<void()> call,
                          float delay, float repeatRate) {
    // Held by pointer so its address stays put when the list grows; byOwner_ keeps that address.
    auto invocation = std::make_unique<Invocation>(
        Invocation{owner, std::move(name), std::move(call),
                   Time::timeAsDouble() + std::max(delay, 0.0f), repeatRate, false});
    byOwner_.Add(owner, invocation.get());
    invokes_.push_back(std::move(invocation));
}

void InvokeScheduler::Cancel(const Behaviour* owner, const std::string* name) {
    for (Invocation* invocation : byOwner_.Of(owner)) {
        // Skipping calls already marked keeps cancelled_ from counting one twice.
        if (!invocation->cancelled && (!name || invocation->name == *name)) {
            invocation->cancelled = true;
            ++cancelled_;
        }
    }
}

bool InvokeScheduler::Has(const Behaviour* owner, const std::string* name) const {
    return byOwner_.Any(owner, [name](const Invocation* invocation) {
        return !invocation->cancelled && (!name || invocation->name == *name);
    });
}

void InvokeScheduler::Run() {
    double now = Time::timeAsDouble();
    // The count is fixed here, so calls added during the loop wait for the next Run.
    std::size_t count = invokes_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Invocation& invocation = *invokes_[i];
        if (invocation.cancelled || invocation.dueTime > now + 1e-9) {
            continue;
        }
        Behaviour* owner = invocation.owner;
        // A disabled behaviour's calls still run, as long as its object is active.
        if (!owner->gameObjectPtr()->activeInHierarchy()) {
            // The call stays due and runs once the object is active again.
            continue;
        }
        std::function<void()> call = invocation.call;  // the list may grow inside
        if (invocation.repeatRate > 0.0f) {
            // Counts from the due time, not from now, so late frames cause no drift.
            invocation.dueTime += invocation.repeatRate;
        } else {
            invocation.cancelled = true;
            ++cancelled_;
        }
        World::SafeCall(*owner, call);
    }
    EraseCancelled();
}

void InvokeScheduler::EraseCancelled() {
    if (cancelled_ == 0) {
        return;
    }
    std::erase_if(invokes_, [this](const std::unique_ptr<Invocation>& invocation) {
        if (!invocation->cancelled) {
            return false;
        }
        // Must leave the index before erase_if frees the invocation.
        byOwner_.Remove(invocation->owner, invocation.get());
        return true;
    });
    cancelled_ = 0;
}

void InvokeScheduler::Clear() {
    invokes_.clear();
    byOwner_.Clear();
    cancelled_ = 0;
}

}  // namespace engine
