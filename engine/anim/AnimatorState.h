#pragma once
// A state of an animator controller, and the transitions that leave it.
//
// A transition fires when all its conditions hold and, with hasExitTime, once the state's
// normalised time has reached exitTime (for a looping state with exitTime below 1: each
// time a loop passes that fraction). Exit times count forward play only. Transitions
// switch at once: `duration` is kept for callers and ignored (no cross-fade). A
// transition that uses a trigger consumes it when it fires.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Ref.h"

namespace engine {

class AnimatorState;

enum class AnimatorConditionMode {
    If,        // bool parameter true, or trigger set
    IfNot,     // bool parameter false
    Greater,   // float or int parameter > threshold
    Less,      // float or int parameter < threshold
    Equals,    // int parameter == threshold
    NotEqual,  // int parameter != threshold
};

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
    int parameterHash = 0;
};

class AnimatorStateTransition {
public:
    explicit AnimatorStateTransition(AnimatorState* destination) : destinationState(destination) {}

    AnimatorState* destinationState;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float duration = 0.0f;
    // For any-state transitions: whether it may fire while already in the destination
    // (restarting it). Keep false for bool conditions, or the state restarts every frame.
    bool canTransitionToSelf = true;

    AnimatorStateTransition& AddCondition(AnimatorConditionMode mode, float threshold,
                                          std::string parameter);
};

class AnimatorState {
public:
    AnimatorState(std::string name, Ref<AnimationClip> motion);
    AnimatorState(const AnimatorState&) = delete;
    AnimatorState& operator=(const AnimatorState&) = delete;

    const std::string& name() const { return name_; }
    // Hash of the name alone, and of "Base Layer.<name>".
    int nameHash() const { return shortNameHash_; }
    int fullPathHash() const { return fullPathHash_; }

    // The clip; a state without one keeps time (as if 1 s long) and poses nothing.
    Ref<AnimationClip> motion;
    float speed = 1.0f;
    // Repeats the clip past its end (wrapping by the clip's mode: ping-pong or loop);
    // otherwise the last pose holds. Starts as the clip's own looping.
    bool loop = false;

    AnimatorStateTransition& AddTransition(AnimatorState& destination);
    // A transition with no conditions at exit time `exitTime`.
    AnimatorStateTransition& AddExitTransition(AnimatorState& destination, float exitTime = 1.0f);
    const std::vector<std::unique_ptr<AnimatorStateTransition>>& transitions() const {
        return transitions_;
    }

private:
    std::string name_;
    int shortNameHash_;
    int fullPathHash_;
    std::vector<std::unique_ptr<AnimatorStateTransition>> transitions_;
};

}  // namespace engine
