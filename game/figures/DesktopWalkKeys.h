#pragma once
// The desktop's keys for the walk rig, written into the virtual input beside the on-screen
// controls: W/A/S/D (or the arrows) walk, space jumps; the mouse looks by dragging on the
// look pad, as a finger does. A key lets go of an axis only when it was the keys that moved
// it, so a stick held at the same time keeps its value.
#include "engine/core/Behaviour.h"

namespace blockbox {

class DesktopWalkKeys : public engine::Behaviour {
public:
    void Update() override;
    void OnDisable() override;

private:
    void Feed(const char* axis, float value, bool& fed);
    bool horizontalFed_ = false;
    bool verticalFed_ = false;
    bool jumpHeld_ = false;
};

}  // namespace blockbox
