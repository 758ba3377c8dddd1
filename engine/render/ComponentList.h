#pragma once
// A system's list of live components of one kind (renderers, cameras, lights): raw
// pointers kept by the components' activation hooks, removal in O(1) by swap.
#include <cstdint>
#include <vector>

namespace engine::detail {

// A component's place in its list; copies (clones) start outside any list.
struct ListSlot {
    int index = -1;
    std::uint64_t sequence = 0;  // order of joining, for stable ordering
    ListSlot() = default;
    ListSlot(const ListSlot&) {}
    ListSlot& operator=(const ListSlot&) { return *this; }
};

template <class T>
class ComponentList {
public:
    void Add(T* item, ListSlot& slot) {
        if (slot.index >= 0) {
            return;
        }
        slot.index = static_cast<int>(items_.size());
        slot.sequence = ++nextSequence_;
        items_.push_back(item);
    }
    void Remove(ListSlot& slot) {
        if (slot.index < 0) {
            return;
        }
        const int index = slot.index;
        T* last = items_.back();
        items_[index] = last;
        SlotOf(last).index = index;
        items_.pop_back();
        slot.index = -1;
    }
    const std::vector<T*>& items() const { return items_; }
    std::size_t size() const { return items_.size(); }

private:
    static ListSlot& SlotOf(T* item) { return item->listSlot_; }
    std::vector<T*> items_;
    std::uint64_t nextSequence_ = 0;
};

}  // namespace engine::detail
