#pragma once
// Plays an AnimatorController on its object: keeps the parameter values, follows the
// transitions and poses the hierarchy from the current state's clip each frame
// (FramePhase::AfterUpdate, see AnimationSystem). One layer (index 0).
//
// Timing. Each evaluation first advances the current state's normalised time by
// deltaTime * speed * state speed / clip length, then checks transitions (any-state
// ones first, then the state's own, in the order added; at most one fires), then poses
// the hierarchy. A state that was just entered, by Play, by a controller change or at
// start-up, shows its start time for that one frame without advancing. Transitions switch
// at once and the new state starts at normalised time 0.
//
// A disabled Animator, or one on an inactive object, does not advance and keeps its
// state and parameters until it runs again. Setting the controller (even the same one)
// resets the parameters to their defaults and goes to the default state.
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorHash.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/ClipBinding.h"
#include "engine/core/Component.h"

namespace engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator final : public Component {
public:
    Animator() = default;
    Animator(const Animator& other);
    ~Animator() override;

    // The stable 32-bit hash of a state or parameter name (CRC-32, see AnimatorHash.h).
    static constexpr int StringToHash(std::string_view name) { return AnimatorNameHash(name); }

    const Ref<AnimatorController>& runtimeAnimatorController() const { return controller_; }
    void SetRuntimeAnimatorController(const Ref<AnimatorController>& controller);

    // Multiplies every state's speed; negative plays backwards.
    float speed = 1.0f;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    // Switches to a state now. `layer` is -1 or 0. A normalised time of -infinity means
    // "keep": the current state goes on where it is, another state starts at 0.
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);
    void Play(int stateNameHash, int layer = -1, float normalizedTime = kKeepTime);
    // No blending: the same as Play.
    void CrossFade(std::string_view stateName, float transitionDuration, int layer = -1,
                   float normalizedTime = kKeepTime);

    // Parameters, by name or by StringToHash id. A name the controller lacks, or of another
    // type, is logged as a warning and ignored (reads give 0 / false).
    bool GetBool(std::string_view name) const;
    bool GetBool(int id) const;
    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    int GetInteger(std::string_view name) const;
    int GetInteger(int id) const;
    void SetInteger(std::string_view name, int value);
    void SetInteger(int id, int value);
    // A trigger stays set until a transition that tests it fires, or it is reset.
    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);
    bool HasParameter(int id) const;

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex) const;
    // Transitions are instant, so never.
    bool IsInTransition(int layerIndex) const;
    bool HasState(int layerIndex, int stateId) const;
    int layerCount() const { return 1; }

    // Runs one evaluation now with this delta (also when disabled): for tests and for
    // callers that step an animator themselves.
    void Update(float deltaTime);

    void OnActivated() override;
    void OnDeactivated() override;
    void OnDetached() override;

private:
    struct Parameter {
        int hash;
        AnimatorControllerParameterType type;
        float floatValue;
        int intValue;
        bool boolValue;
    };
    struct CachedBinding {
        Ref<AnimationClip> clip;
        std::unique_ptr<ClipBinding> binding;
    };

    bool EnsureBound();
    void Bind();
    void EnterState(AnimatorState* state, double normalizedTime);
    // `name` is for the warning only (empty when called by id).
    Parameter* FindParameter(int id, std::string_view name, AnimatorControllerParameterType type,
                             const char* caller) const;
    bool ConditionsHold(const AnimatorStateTransition& transition) const;
    bool ExitTimeReached(const AnimatorStateTransition& transition, double before,
                         double after) const;
    const AnimatorStateTransition* PickTransition(double before, double after) const;
    void ConsumeTriggers(const AnimatorStateTransition& transition);
    double StateLength() const;
    double StateRate() const;
    WrapMode StateWrap() const;
    bool FireEvents(double before, double after, bool includeStart);
    void Sample();
    ClipBinding& BindingFor(const Ref<AnimationClip>& clip);

    Ref<AnimatorController> controller_;
    std::vector<Parameter> parameters_;
    AnimatorState* state_ = nullptr;
    double normalizedTime_ = 0.0;
    bool holdFrame_ = true;
    bool bound_ = false;
    std::vector<CachedBinding> bindings_;
};

}  // namespace engine
