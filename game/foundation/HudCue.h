#pragma once
// A HUD component that shows a cue when a long board action is done (the scatter, the
// clear); the argument says which.
namespace blockbox {

class HudCue {
public:
    virtual ~HudCue() = default;
    virtual void Cue(int which) = 0;
};

}  // namespace blockbox
