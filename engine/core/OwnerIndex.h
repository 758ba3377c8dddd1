#pragma once
// The entries (routines, delayed calls) each behaviour owns, so stopping or cancelling a
// behaviour's entries costs what it owns, not what the whole world holds.
#include <algorithm>
#include <unordered_map>
#include <vector>

namespace engine {

class Behaviour;

template <class Entry>
class OwnerIndex {
public:
    void Add(const Behaviour* owner, Entry* entry) { byOwner_[owner].push_back(entry); }
    void Remove(const Behaviour* owner, Entry* entry) {
        auto it = byOwner_.find(owner);
        if (it == byOwner_.end()) {
            return;
        }
        std::erase(it->second, entry);
        if (it->second.empty()) {
            byOwner_.erase(it);
        }
    }
    // A copy: visiting may add or remove entries.
    std::vector<Entry*> Of(const Behaviour* owner) const {
        auto it = byOwner_.find(owner);
        return it == byOwner_.end() ? std::vector<Entry*>() : it->second;
    }
    template <class Match>
    bool Any(const Behaviour* owner, Match&& match) const {
        auto it = byOwner_.find(owner);
        return it != byOwner_.end() && std::any_of(it->second.begin(), it->second.end(), match);
    }
    void Clear() { byOwner_.clear(); }

private:
    std::unordered_map<const Behaviour*, std::vector<Entry*>> byOwner_;
};

}  // namespace engine
