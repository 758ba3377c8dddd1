#pragma once
// A widget's event: listeners called in the order added. AddListener returns an id to
// remove it by; listeners added or removed during an Invoke count from the next one.
#include <cstdint>
#include <functional>

#include "engine/core/Action.h"

namespace engine {

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = std::uint64_t;

    ListenerId AddListener(Listener listener) { return action_.Add(std::move(listener)); }
    void RemoveListener(ListenerId id) { action_.Remove(id); }
    void RemoveAllListeners() { action_.Clear(); }
    int listenerCount() const { return static_cast<int>(action_.size()); }
    void Invoke(Args... args) const { action_.Invoke(args...); }

private:
    Action<Args...> action_;
};

}  // namespace engine
