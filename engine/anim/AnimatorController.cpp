/*
 * Builds and searches the state machine that animators run. Parameters sit in a deque and states
 * and transitions behind unique_ptrs, so the references handed out here, and the raw state
 * pointers kept by animators and transitions, stay valid while more are added. States come before
 * the transitions that lead to them, since a transition is made from an existing state.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <stdexcept>

#include "engine/anim/AnimatorHash.h"
#include "engine/core/Debug.h"

namespace engine {

AnimatorController::AnimatorController(NewKey key, std::string controllerName) : Object(key) {
    name = std::move(controllerName);
}

AnimatorControllerParameter& AnimatorController::AddParameter(
    std::string parameterName, AnimatorControllerParameterType type) {
    // Taken before the name is moved into the new entry.
    int hash = AnimatorNameHash(parameterName);
    for (AnimatorControllerParameter& existing : parameters_) {
        // Names are compared by hash because animators look values up by hash alone; two different
        // names with the same hash are therefore refused too. The existing entry comes back with
        // its own type, even if another was asked for.
        if (existing.nameHash == hash) {
            Debug::LogError("AnimatorController '" + name + "': parameter '" + parameterName +
                            "' already exists");
            return existing;
        }
    }
    AnimatorControllerParameter parameter;
    parameter.name = std::move(parameterName);
    parameter.type = type;
    parameter.nameHash = hash;
    parameters_.push_back(std::move(parameter));
    return parameters_.back();
}

const AnimatorControllerParameter* AnimatorController::FindParameter(int nameHash) const {
    for (const AnimatorControllerParameter& parameter : parameters_) {
        if (parameter.nameHash == nameHash) {
            return &parameter;
        }
    }
    return nullptr;
}

// Unlike a repeated parameter, a repeated state throws. FindState also accepts full paths, so
// "Base Layer.Walk" is refused once "Walk" exists.
AnimatorState& AnimatorController::AddState(std::string stateName, Ref<AnimationClip> motion) {
    if (FindState(stateName)) {
        throw std::invalid_argument("AnimatorController '" + name + "': state '" + stateName +
                                    "' already exists");
    }
    states_.push_back(std::make_unique<AnimatorState>(std::move(stateName), std::move(motion)));
    if (!defaultState_) {
        defaultState_ = states_.back().get();
    }
    return *states_.back();
}

// Plain names are tried first, so a state whose own name begins with the layer prefix is still
// found.
AnimatorState* AnimatorController::FindState(std::string_view stateName) const {
    for (const auto& state : states_) {
        if (state->name() == stateName) {
            return state.get();
        }
    }
    // A full path names the same state.
    std::string_view prefix = kBaseLayerName;
    // Strips "Base Layer." and searches again: "Base Layer.Walk" looks for "Walk". The size test
    // demands at least one character after the dot.
    if (stateName.size() > prefix.size() + 1 && stateName.substr(0, prefix.size()) == prefix &&
        stateName[prefix.size()] == '.') {
        return FindState(stateName.substr(prefix.size() + 1));
    }
    return nullptr;
}

// Either hash will do; if several states match, the one added first wins.
AnimatorState* AnimatorController::FindState(int hash) const {
    for (const auto& state : states_) {
        if (state->nameHash() == hash || state->fullPathHash() == hash) {
            return state.get();
        }
    }
    return nullptr;
}

void AnimatorController::SetDefaultState(AnimatorState& state) {
    // Ownership is decided by address, so a state of the same name in another controller is
    // rejected.
    auto owned = std::find_if(states_.begin(), states_.end(),
                              [&](const auto& s) { return s.get() == &state; });
    if (owned == states_.end()) {
        throw std::invalid_argument("AnimatorController '" + name + "': state '" + state.name() +
                                    "' belongs to another controller");
    }
    defaultState_ = &state;
}

AnimatorStateTransition& AnimatorController::AddAnyStateTransition(AnimatorState& destination) {
    anyStateTransitions_.push_back(std::make_unique<AnimatorStateTransition>(&destination));
    return *anyStateTransitions_.back();
}

std::vector<Ref<AnimationClip>> AnimatorController::animationClips() const {
    std::vector<Ref<AnimationClip>> clips;
    for (const auto& state : states_) {
        // Skips states without a clip; the result keeps the order in which clips first appear
        // among the states.
        if (state->motion && std::find(clips.begin(), clips.end(), state->motion) == clips.end()) {
            clips.push_back(state->motion);
        }
    }
    return clips;
}

}  // namespace engine
