#pragma once
// Slots with generations: a handle stays valid while its slot's generation matches.
// Slots live in fixed chunks that never move, so handle checks need no lock.
#include <atomic>
#include <cstdint>

namespace engine {

class ObjectRegistry {
public:
    struct Slot {
        std::uint32_t index = 0;
        std::uint32_t generation = 0;
    };

    static Slot Allocate();
    // Ends the slot's current life: every handle to it compares equal to null from now on.
    static void Release(std::uint32_t index);
    static bool IsLive(std::uint32_t index, std::uint32_t generation) {
        return index != 0 && Generation(index) == generation;
    }
    static std::uint32_t Generation(std::uint32_t index);
    static std::uint32_t liveCount();
};

}  // namespace engine
