/*
 * Builds states and their transitions, hashing names once at construction so that evaluation
 * compares ints instead of strings.
 */
#include "engine/anim/AnimatorState.h"

#include "engine/anim/AnimatorHash.h"

namespace engine {

AnimatorStateTransition& AnimatorStateTransition::AddCondition(AnimatorConditionMode mode,
                                                               float threshold,
                                                               std::string parameter) {
    // Must precede the move of the name on the next line.
    int hash = AnimatorNameHash(parameter);
    conditions.push_back({mode, std::move(parameter), threshold, hash});
    return *this;
}

// The hashes read name_ because the parameter has already been moved from, so name_ has to be
// declared before them in the class.
AnimatorState::AnimatorState(std::string name, Ref<AnimationClip> clip)
    : motion(std::move(clip)),
      name_(std::move(name)),
      shortNameHash_(AnimatorNameHash(name_)),
      fullPathHash_(AnimatorNameHash(std::string(kBaseLayerName) + "." + name_)) {
    // Copied once; assigning another motion later leaves loop as it is.
    loop = motion && motion->isLooping();
}

AnimatorStateTransition& AnimatorState::AddTransition(AnimatorState& destination) {
    transitions_.push_back(std::make_unique<AnimatorStateTransition>(&destination));
    return *transitions_.back();
}

// exitTime is in normalised time, so 0.75 means three quarters of the clip.
AnimatorStateTransition& AnimatorState::AddExitTransition(AnimatorState& destination,
                                                          float exitTime) {
    AnimatorStateTransition& transition = AddTransition(destination);
    transition.hasExitTime = true;
    transition.exitTime = exitTime;
    return transition;
}

}  // namespace engine
