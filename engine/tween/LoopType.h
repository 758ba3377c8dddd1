#pragma once
// How a looping tween starts each new loop.
namespace engine {

enum class LoopType {
    // From the start values again.
    Restart,
    // Back and forth: odd loops play in reverse.
    Yoyo,
    // Each loop goes on from where the last ended, by the same change.
    Incremental,
};

}  // namespace engine
