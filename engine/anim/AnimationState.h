#pragma once
// One clip's playback inside a legacy Animation: where it is and how it runs.
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/WrapMode.h"

namespace engine {

class AnimationState {
public:
    AnimationState(std::string stateName, Ref<AnimationClip> stateClip)
        : name(std::move(stateName)), clip(std::move(stateClip)) {}

    std::string name;
    Ref<AnimationClip> clip;
    // Seconds into the clip; past the length while a looping state runs on.
    float time = 0.0f;
    // Negative plays backwards.
    float speed = 1.0f;
    // Default takes the Animation's mode, then the clip's.
    WrapMode wrapMode = WrapMode::Default;
    // Playing.
    bool enabled = false;
    float weight = 1.0f;

    float length() const { return clip ? clip->length() : 0.0f; }
    float normalizedTime() const {
        float len = length();
        return len > 0.0f ? time / len : 0.0f;
    }
    void SetNormalizedTime(float value) { time = value * length(); }
};

}  // namespace engine
