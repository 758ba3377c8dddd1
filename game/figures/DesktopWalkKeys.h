#pragma once
// The desktop's controls for the walk rig, written into the virtual input beside the
// on-screen ones: W/A/S/D (or the arrows) walk, space jumps, the mouse looks while the
// cursor is locked and no finger is down. A key lets go of an axis only when it was the
// keys that moved it, so a stick held at the same time keeps its value.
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
    bool lookXFed_ = false;
    bool lookYFed_ = false;
    bool jumpHeld_ = false;
};

}  // namespace blockbox
