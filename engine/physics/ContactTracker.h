#pragma once
// Engine side: turns the simulation's contact manifolds into OnCollisionEnter/Exit and
// OnTriggerEnter/Exit messages. After each step Update() compares the touching collider
// pairs with the previous step's; Dispatch() then sends what began and ended.
#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class btCollisionDispatcher;

namespace engine {

class Collider;

class ContactTracker {
public:
    void Update(btCollisionDispatcher& dispatcher);
    void Dispatch();
    // A collider left the world: its pairs end without a message.
    void Forget(const Collider* collider);
    void Clear();
    std::size_t touchingPairs() const { return current_.size(); }

private:
    struct Point {
        Vector3 point;
        Vector3 normal;  // from b towards a
        float separation = 0.0f;
    };
    struct Touch {
        Collider* a = nullptr;
        Collider* b = nullptr;
        bool trigger = false;
        std::vector<Point> points;
    };
    struct PairHash {
        std::size_t operator()(const std::pair<const Collider*, const Collider*>& key) const;
    };
    using PairMap =
        std::unordered_map<std::pair<const Collider*, const Collider*>, Touch, PairHash>;
    struct Event {
        Ref<Collider> a;
        Ref<Collider> b;
        bool trigger = false;
        bool enter = false;
        std::vector<Point> points;
    };

    void SendCollision(const Event& event, bool toA) const;
    void SendTrigger(const Event& event, bool toA) const;

    PairMap current_;
    std::vector<Event> pending_;
};

}  // namespace engine
