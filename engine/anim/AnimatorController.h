#pragma once
// A state machine asset for Animators: parameters, states with clips, transitions between
// them and from any state, and a default (entry) state. One layer, "Base Layer".
// Create with engine::New<AnimatorController>(name); build it before or while animators
// use it (states and transitions stay where they are when more are added).
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorState.h"
#include "engine/core/Object.h"

namespace engine {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    int nameHash = 0;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

class AnimatorController final : public Object {
public:
    explicit AnimatorController(NewKey key, std::string controllerName = "");
    AnimatorController(const AnimatorController&) = delete;
    AnimatorController& operator=(const AnimatorController&) = delete;

    // A parameter with zero, false or unset as its default; change the default on the
    // returned entry. A second parameter of the same name is refused (logged).
    AnimatorControllerParameter& AddParameter(std::string parameterName,
                                              AnimatorControllerParameterType type);
    const std::deque<AnimatorControllerParameter>& parameters() const { return parameters_; }
    const AnimatorControllerParameter* FindParameter(int nameHash) const;

    // The first state added becomes the default state. Names must be unique.
    AnimatorState& AddState(std::string stateName, Ref<AnimationClip> motion = {});
    const std::vector<std::unique_ptr<AnimatorState>>& states() const { return states_; }
    // By name, short-name hash or full-path hash; null when there is none.
    AnimatorState* FindState(std::string_view stateName) const;
    AnimatorState* FindState(int hash) const;

    AnimatorState* defaultState() const { return defaultState_; }
    void SetDefaultState(AnimatorState& state);

    // Checked before the current state's own transitions, in the order added.
    AnimatorStateTransition& AddAnyStateTransition(AnimatorState& destination);
    const std::vector<std::unique_ptr<AnimatorStateTransition>>& anyStateTransitions() const {
        return anyStateTransitions_;
    }

    // The clips of all states, without repeats.
    std::vector<Ref<AnimationClip>> animationClips() const;

private:
    std::deque<AnimatorControllerParameter> parameters_;
    std::vector<std::unique_ptr<AnimatorState>> states_;
    std::vector<std::unique_ptr<AnimatorStateTransition>> anyStateTransitions_;
    AnimatorState* defaultState_ = nullptr;
};

// Animator::runtimeAnimatorController's type, by the name callers know it under.
using RuntimeAnimatorController = AnimatorController;

}  // namespace engine
