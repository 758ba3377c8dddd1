/*
 * Stamps presses and releases with the frame number, which the edge queries compare with the
 * current frame.
 */
#include "game/figures/InputButtonState.h"

#include "engine/time/Time.h"
#include "game/figures/InputRegistry.h"

namespace blockbox {

void InputButtonState::Press() {
    // A repeated press while held keeps the first stamp, so holding raises no new down edge.
    if (held) {
        return;
    }
    held = true;
    downFrame = engine::Time::frameCount();
}

void InputButtonState::Release() {
    held = false;
    upFrame = engine::Time::frameCount();
}

bool InputButtonState::WentDown() const {
    return engine::Time::frameCount() == downFrame + 1;
}

bool InputButtonState::WentUp() const {
    return engine::Time::frameCount() == upFrame + 1;
}

void InputButtonState::Unregister() {
    InputRegistry::RemoveButton(name);
}

}  // namespace blockbox
