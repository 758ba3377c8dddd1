#pragma once
// Multicast callbacks: listeners are called in the order they were added.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Action {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for Remove.
    std::uint64_t Add(Listener listener) {
        std::uint64_t id = nextId_++;
        listeners_.emplace_back(id, std::move(listener));
        return id;
    }
    std::uint64_t operator+=(Listener listener) { return Add(std::move(listener)); }
    void Remove(std::uint64_t id) {
        std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
    }
    void Clear() { listeners_.clear(); }
    bool empty() const { return listeners_.empty(); }
    std::size_t size() const { return listeners_.size(); }

    // Listeners added or removed while invoking take effect next time.
    void Invoke(Args... args) const {
        auto snapshot = listeners_;
        for (auto& [id, listener] : snapshot) {
            listener(args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    std::vector<std::pair<std::uint64_t, Listener>> listeners_;
    std::uint64_t nextId_ = 1;
};

}  // namespace engine
