#pragma once
// Puts the tween pass in the frame loop: FramePhase::AfterUpdate, after the animators, so
// a tween wins over an animation on the same value.
namespace engine {

class TweenSystem {
public:
    // Calling it again does nothing. Making a tween calls it too.
    static void Install();
    static bool installed();
};

}  // namespace engine
