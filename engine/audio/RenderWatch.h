#pragma once
// Counts the mixers' Render calls and lets another thread wait for the next one, so a
// device's pulls can be watched without sleeping.
#include <chrono>
#include <cstdint>

namespace engine {

class RenderWatch {
public:
    static std::uint64_t count();
    // True once count() exceeds `seen`; false when `timeout` passes first.
    static bool WaitAfter(std::uint64_t seen, std::chrono::milliseconds timeout);
    // Mixer side: one Render call (any thread).
    static void Rendered();
};

}  // namespace engine
