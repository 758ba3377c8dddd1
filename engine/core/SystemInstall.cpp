/*
 * Compares a global world number with the one each library remembers, so Join succeeds once after
 * every NewWorld.
 */
#include "engine/core/SystemInstall.h"

#include <atomic>

namespace engine {
namespace {
// Starts at 1 to differ from a library's initial 0.
std::atomic<int> currentWorld{1};
}

bool SystemInstall::Join() {
    int world = currentWorld.load();
    if (world_ == world) {
        return false;
    }
    world_ = world;
    return true;
}

bool SystemInstall::joined() const {
    return world_ == currentWorld.load();
}

void SystemInstall::NewWorld() {
    currentWorld.fetch_add(1);
}

}  // namespace engine
