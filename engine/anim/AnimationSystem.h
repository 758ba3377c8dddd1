#pragma once
// Advances every active Animator and legacy Animation once per frame, in
// FramePhase::AfterUpdate (after Update, routines and delayed calls, before LateUpdate),
// in the order they became active. Animators use Time::deltaTime (unscaled with
// AnimatorUpdateMode::UnscaledTime), Animations Time::deltaTime.
#include <cstddef>

namespace engine {

class Animation;
class Animator;

class AnimationSystem {
public:
    // Hooks the system into the frame loop; calling it again does nothing. The components
    // also call it when they first become active.
    static void Install();
    static bool installed();

    // Component side: active components register themselves.
    static void Add(Animator* animator);
    static void Remove(Animator* animator);
    static void Add(Animation* animation);
    static void Remove(Animation* animation);

    // One frame's worth; the installed system calls it with this frame's times.
    static void Update(float deltaTime, float unscaledDeltaTime);
    static std::size_t activeCount();
};

}  // namespace engine
