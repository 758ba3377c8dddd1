#pragma once
// The live game objects in creation order, and the components waiting to wake.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/TagIndex.h"

namespace engine {

class Component;
class GameObject;

class ObjectTable {
public:
    GameObject* Create(std::string name);
    // Forgets a destroyed object (the caller deletes it). O(1): objects know their place.
    void Remove(GameObject* object);
    // Live objects in creation order; objects destroyed meanwhile are skipped.
    template <class F>
    void ForEach(F&& visit) {
        ForEachUntil([&](GameObject* object) {
            visit(object);
            return false;
        });
    }
    // As ForEach, stopping at the first object for which `visit` returns true.
    template <class F>
    void ForEachUntil(F&& visit) {
        ++visiting_;
        for (std::size_t i = 0; i < objects_.size(); ++i) {
            if (GameObject* object = objects_[i]; object && visit(object)) {
                break;
            }
        }
        if (--visiting_ == 0 && dead_ > 64 && dead_ > live_) {
            Compact();
        }
    }
    // The first live object, in creation order, that `match` takes; null for none.
    template <class F>
    GameObject* FindFirst(F&& match) {
        GameObject* found = nullptr;
        ForEachUntil([&](GameObject* object) {
            if (match(object)) {
                found = object;
            }
            return found != nullptr;
        });
        return found;
    }
    std::size_t count() const { return live_; }
    TagIndex& tags() { return tags_; }

    // While deferring (scene and prefab building), new components wait to wake until the
    // outermost EndDeferAwake, then wake in creation order.
    void BeginDeferAwake() { ++deferDepth_; }
    void EndDeferAwake();
    bool deferringAwake() const { return deferDepth_ > 0; }
    void ComponentAttached(Component* component);
    void WakePending();

    void Clear();

private:
    void Compact();

    std::vector<GameObject*> objects_;  // owned; null where destroyed
    std::size_t live_ = 0;
    std::size_t dead_ = 0;
    int visiting_ = 0;  // no compaction while a visit walks the list
    std::uint64_t nextCreationOrder_ = 1;
    TagIndex tags_;

    int deferDepth_ = 0;
    // Handles, not pointers: a component destroyed while it waits simply drops out.
    std::vector<Ref<Component>> pendingWake_;
};

}  // namespace engine
