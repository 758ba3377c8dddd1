/*
 * Runs one controller's state machine for one object and poses that object from the current
 * state's clip. Update drives it: EnsureBound supplies a state, time advances, FireEvents covers
 * the span just played, PickTransition may switch state, and Sample applies the pose. Parameter
 * setters store values in parameters_, which ConditionsHold reads at the next evaluation. state_
 * is a raw pointer into the controller's states, so Bind replaces it whenever the controller is
 * set. StateLength, StateRate, StateWrap, FireEvents and Sample dereference state_ unchecked and
 * rely on Update having tested it.
 */
#include "engine/anim/Animator.h"

#include <cmath>
#include <string>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/ClipBinding.h"
#include "engine/anim/ClipPlayback.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// Wording for the type mismatch warning in FindParameter; "?" is reached just for a value outside
// the enumeration.
const char* TypeName(AnimatorControllerParameterType type) {
    switch (type) {
        case AnimatorControllerParameterType::Float:
            return "float";
        case AnimatorControllerParameterType::Int:
            return "int";
        case AnimatorControllerParameterType::Bool:
            return "bool";
        case AnimatorControllerParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

}  // namespace

// ---- life ---------------------------------------------------------------------------

Animator::Animator(const Animator& other)
    : Component(other),
      speed(other.speed),
      updateMode(other.updateMode),
      controller_(other.controller_),
      parameters_(other.parameters_),
      state_(other.state_),
      normalizedTime_(other.normalizedTime_),
      holdFrame_(other.holdFrame_),
      bound_(other.bound_) {}

Animator::~Animator() = default;

// Install comes first so that the frame loop is hooked up by the time this animator is in the
// list; repeated calls are harmless.
void Animator::OnActivated() {
    AnimationSystem::Install();
    AnimationSystem::Add(this);
}

void Animator::OnDeactivated() {
    AnimationSystem::Remove(this);
}

// The system was handed a raw pointer to this component, so it is withdrawn on detaching as well
// as on deactivation.
void Animator::OnDetached() {
    AnimationSystem::Remove(this);
}

// ---- controller and states ----------------------------------------------------------

void Animator::SetRuntimeAnimatorController(const Ref<AnimatorController>& controller) {
    controller_ = controller;
    // These bindings were built for the previous controller's clips; BindingFor makes new ones the
    // first time each clip is sampled.
    bindings_.clear();
    Bind();
}

// Discards all run-time progress and copies the controller's declared defaults into parameters_.
// bound_ is set even without a controller, which leaves no parameters and a null state. holdFrame_
// makes the next evaluation show time 0 instead of stepping past it.
void Animator::Bind() {
    parameters_.clear();
    state_ = nullptr;
    normalizedTime_ = 0.0;
    holdFrame_ = true;
    bound_ = true;
    AnimatorController* controller = controller_.get();
    if (!controller) {
        return;
    }
    for (const AnimatorControllerParameter& p : controller->parameters()) {
        // defaultBool is taken over for Bool parameters alone, so a trigger starts unset whatever
        // its declaration holds.
        parameters_.push_back({p.nameHash, p.type, p.defaultFloat, p.defaultInt,
                               p.type == AnimatorControllerParameterType::Bool && p.defaultBool});
    }
    state_ = controller->defaultState();
}

// Returns true exactly when state_ may be dereferenced; Update and Play call it before they touch
// the state.
bool Animator::EnsureBound() {
    if (!controller_) {
        // state_ points into a controller's states, so it is dropped when there is no controller.
        state_ = nullptr;
        return false;
    }
    if (!bound_) {
        Bind();
    }
    if (!state_) {
        // Picks up a controller that had no states when it was bound and has gained one since. The
        // time is still 0 and holdFrame_ still set from Bind, so the state starts like any newly
        // entered one.
        state_ = controller_->defaultState();
    }
    return state_ != nullptr;
}

// Entering the state that is already current restarts it at the given time. holdFrame_ keeps the
// next Update from advancing, so that exact time gets shown; Update clears the flag itself when a
// transition brought it here.
void Animator::EnterState(AnimatorState* state, double normalizedTime) {
    state_ = state;
    normalizedTime_ = normalizedTime;
    holdFrame_ = true;
}

// Changes the state at once, but fires no events and poses nothing; both wait for the next Update.
// EnsureBound runs before the lookup so that state_ already holds the default state when it is
// compared with the target.
void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
    if (layer != -1 && layer != 0) {
        Debug::LogError("Animator.Play on '" + gameObjectPtr()->name + "': layer " +
                        std::to_string(layer) + " does not exist (there is only layer 0)");
        return;
    }
    if (!EnsureBound()) {
        Debug::LogWarning("Animator.Play on '" + gameObjectPtr()->name +
                          "': no controller with states to play");
        return;
    }
    AnimatorState* target = controller_->FindState(stateNameHash);
    if (!target) {
        Debug::LogWarning("Animator.Play on '" + gameObjectPtr()->name + "': controller '" +
                          controller_->name + "' has no state with hash " +
                          std::to_string(stateNameHash));
        return;
    }
    // This is kKeepTime. Playing the current state at normalised time 2.4 leaves it at 2.4 and
    // does not set holdFrame_, so calling Play every frame does not stall or restart it.
    if (std::isinf(normalizedTime) && normalizedTime < 0.0f) {
        if (target != state_) {
            EnterState(target, 0.0);
        }
        return;
    }
    // An explicit time restarts even the current state: 0.5 on a 2 second clip shows second 1 at
    // the next evaluation.
    EnterState(target, normalizedTime);
}

// Looks the name up first so that the warning can show it rather than its hash. Without a
// controller the call goes on to the hash overload, which logs that case.
void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (controller_ && !controller_->FindState(stateName)) {
        Debug::LogWarning("Animator.Play on '" + gameObjectPtr()->name + "': controller '" +
                          controller_->name + "' has no state '" + std::string(stateName) + "'");
        return;
    }
    Play(StringToHash(stateName), layer, normalizedTime);
}

void Animator::CrossFade(std::string_view stateName, float, int layer, float normalizedTime) {
    Play(stateName, layer, normalizedTime);
}

// Layer -1, which Play accepts, gives false here.
bool Animator::HasState(int layerIndex, int stateId) const {
    return layerIndex == 0 && controller_ && controller_->FindState(stateId) != nullptr;
}

bool Animator::IsInTransition(int) const {
    return false;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layerIndex) const {
    AnimatorStateInfo info;
    if (layerIndex != 0) {
        Debug::LogError("Animator.GetCurrentAnimatorStateInfo on '" + gameObjectPtr()->name +
                        "': layer " + std::to_string(layerIndex) +
                        " does not exist (there is only layer 0)");
        return info;
    }
    // Being const, this does not bind. When no state has been chosen yet it reports the default
    // state at time 0, which is where the animator would start.
    const AnimatorState* state = state_;
    if (!state && controller_) {
        state = controller_->defaultState();
    }
    if (!state || !controller_) {
        return info;
    }
    info.nameHash = state->fullPathHash();
    info.fullPathHash = state->fullPathHash();
    info.shortNameHash = state->nameHash();
    // The time is not wrapped: 2.25 means two full passes and a quarter of the third.
    info.normalizedTime = state == state_ ? static_cast<float>(normalizedTime_) : 0.0f;
    // A state without a clip reports 1 second, matching StateLength; a clip of zero length is
    // reported as 0, although StateLength counts it as 1.
    info.length = state->motion ? state->motion->length() : 1.0f;
    info.speed = state->speed * speed;
    info.loop = state->loop;
    return info;
}

// ---- parameters ---------------------------------------------------------------------

Animator::Parameter* Animator::FindParameter(int id, std::string_view name,
                                             AnimatorControllerParameterType type,
                                             const char* caller) const {
    // Reads bind lazily and may add a parameter the controller gained later.
    auto* self = const_cast<Animator*>(this);
    std::string where = std::string("Animator.") + caller + " on '" + gameObjectPtr()->name + "'";
    if (!controller_) {
        Debug::LogWarning(where + ": the animator has no controller");
        return nullptr;
    }
    if (!bound_) {
        self->Bind();
    }
    // The controller's declaration decides whether the parameter exists and which type it has;
    // parameters_ holds just this animator's values.
    const AnimatorControllerParameter* declared = controller_->FindParameter(id);
    if (!declared) {
        std::string which =
            name.empty() ? "with hash " + std::to_string(id) : "'" + std::string(name) + "'";
        Debug::LogWarning(where + ": controller '" + controller_->name + "' has no parameter " +
                          which);
        return nullptr;
    }
    if (declared->type != type) {
        Debug::LogWarning(where + ": parameter '" + declared->name + "' is a " +
                          TypeName(declared->type) + ", not a " + TypeName(type));
        return nullptr;
    }
    // The result points into a vector, so it is valid until the next parameter is appended or Bind
    // clears the list. The accessors use it at once and do not keep it.
    for (Parameter& parameter : self->parameters_) {
        if (parameter.hash == id) {
            return &parameter;
        }
    }
    // Added to the controller after this animator bound to it.
    self->parameters_.push_back(
        {id, type, declared->defaultFloat, declared->defaultInt,
         type == AnimatorControllerParameterType::Bool && declared->defaultBool});
    return &self->parameters_.back();
}

namespace {
using Type = AnimatorControllerParameterType;
}  // namespace

// The accessors below share one pattern: FindParameter checks and logs, and a null result turns a
// read into false or 0 and a write into nothing. Types must match exactly, so GetFloat on an Int
// parameter gives 0. The name overloads hash on each call; the id overloads skip that and pass an
// empty name, which makes the warning print the hash.
bool Animator::GetBool(std::string_view name) const {
    const Parameter* p = FindParameter(StringToHash(name), name, Type::Bool, "GetBool");
    return p && p->boolValue;
}
bool Animator::GetBool(int id) const {
    const Parameter* p = FindParameter(id, {}, Type::Bool, "GetBool");
    return p && p->boolValue;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (Parameter* p = FindParameter(StringToHash(name), name, Type::Bool, "SetBool")) {
        p->boolValue = value;
    }
}
void Animator::SetBool(int id, bool value) {
    if (Parameter* p = FindParameter(id, {}, Type::Bool, "SetBool")) {
        p->boolValue = value;
    }
}
float Animator::GetFloat(std::string_view name) const {
    const Parameter* p = FindParameter(StringToHash(name), name, Type::Float, "GetFloat");
    return p ? p->floatValue : 0.0f;
}
float Animator::GetFloat(int id) const {
    const Parameter* p = FindParameter(id, {}, Type::Float, "GetFloat");
    return p ? p->floatValue : 0.0f;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (Parameter* p = FindParameter(StringToHash(name), name, Type::Float, "SetFloat")) {
        p->floatValue = value;
    }
}
void Animator::SetFloat(int id, float value) {
    if (Parameter* p = FindParameter(id, {}, Type::Float, "SetFloat")) {
        p->floatValue = value;
    }
}
int Animator::GetInteger(std::string_view name) const {
    const Parameter* p = FindParameter(StringToHash(name), name, Type::Int, "GetInteger");
    return p ? p->intValue : 0;
}
int Animator::GetInteger(int id) const {
    const Parameter* p = FindParameter(id, {}, Type::Int, "GetInteger");
    return p ? p->intValue : 0;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (Parameter* p = FindParameter(StringToHash(name), name, Type::Int, "SetInteger")) {
        p->intValue = value;
    }
}
void Animator::SetInteger(int id, int value) {
    if (Parameter* p = FindParameter(id, {}, Type::Int, "SetInteger")) {
        p->intValue = value;
    }
}
// Triggers share boolValue with Bool parameters, but the type check keeps SetBool from reaching a
// trigger and SetTrigger from reaching a Bool.
void Animator::SetTrigger(std::string_view name) {
    if (Parameter* p = FindParameter(StringToHash(name), name, Type::Trigger, "SetTrigger")) {
        p->boolValue = true;
    }
}
void Animator::SetTrigger(int id) {
    if (Parameter* p = FindParameter(id, {}, Type::Trigger, "SetTrigger")) {
        p->boolValue = true;
    }
}
void Animator::ResetTrigger(std::string_view name) {
    if (Parameter* p = FindParameter(StringToHash(name), name, Type::Trigger, "ResetTrigger")) {
        p->boolValue = false;
    }
}
void Animator::ResetTrigger(int id) {
    if (Parameter* p = FindParameter(id, {}, Type::Trigger, "ResetTrigger")) {
        p->boolValue = false;
    }
}
// Tests the controller's declaration whatever its type, and logs nothing, so it suits probing for
// optional parameters.
bool Animator::HasParameter(int id) const {
    return controller_ && controller_->FindParameter(id) != nullptr;
}

// ---- evaluation ---------------------------------------------------------------------

double Animator::StateLength() const {
    // Seconds per unit of normalised time. The fallback of 1 keeps the division in Update finite
    // and lets a state without a clip still progress, by 1 per second at rate 1, so that exit
    // times work there.
    if (!state_->motion || state_->motion->length() <= 0.0f) {
        return 1.0;
    }
    return state_->motion->length();
}

// The signs multiply: speed 2 with state speed -0.5 gives -1, backwards at normal pace, and two
// negatives run forwards.
double Animator::StateRate() const {
    return static_cast<double>(speed) * state_->speed;
}

// The state's own loop flag outranks the clip's wrap mode: a non-looping state holds its end even
// when the clip loops. The clip's mode matters just to choose ping-pong over plain looping.
WrapMode Animator::StateWrap() const {
    if (!state_->loop) {
        return WrapMode::ClampForever;
    }
    return state_->motion && state_->motion->wrapMode == WrapMode::PingPong ? WrapMode::PingPong
                                                                            : WrapMode::Loop;
}

// All conditions must hold; an empty list passes, leaving the decision to the exit time alone.
bool Animator::ConditionsHold(const AnimatorStateTransition& transition) const {
    for (const AnimatorCondition& condition : transition.conditions) {
        const Parameter* parameter = nullptr;
        for (const Parameter& p : parameters_) {
            if (p.hash == condition.parameterHash) {
                parameter = &p;
                break;
            }
        }
        // A condition on a parameter this animator has no value for blocks the transition.
        if (!parameter) {
            return false;
        }
        bool number = parameter->type == AnimatorControllerParameterType::Float ||
                      parameter->type == AnimatorControllerParameterType::Int;
        // Ints are compared as floats because the threshold is one; above 16777216 neighbouring
        // ints may compare equal.
        float value = parameter->type == AnimatorControllerParameterType::Int
                          ? static_cast<float>(parameter->intValue)
                          : parameter->floatValue;
        bool holds = false;
        // A mode that does not fit the parameter's type fails rather than converting, so IfNot on
        // an Int with value 0 is false. Equals and NotEqual compare exactly, without a tolerance.
        switch (condition.mode) {
            case AnimatorConditionMode::If:
                holds = !number && parameter->boolValue;
                break;
            case AnimatorConditionMode::IfNot:
                holds = !number && !parameter->boolValue;
                break;
            case AnimatorConditionMode::Greater:
                holds = number && value > condition.threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = number && value < condition.threshold;
                break;
            case AnimatorConditionMode::Equals:
                holds = number && value == condition.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                holds = number && value != condition.threshold;
                break;
        }
        if (!holds) {
            return false;
        }
    }
    return true;
}

// before and after are the normalised times around this evaluation's step, both unwrapped.
bool Animator::ExitTimeReached(const AnimatorStateTransition& transition, double before,
                               double after) const {
    if (!transition.hasExitTime) {
        return true;
    }
    // Exit times count forward play only. The rate is tested too because a held frame has before
    // equal to after even when playing backwards.
    if (after < before || StateRate() < 0.0) {
        return false;
    }
    double exit = transition.exitTime;
    // Here the exit time is measured from the start of the state: 1.5 on a looping state is met
    // after one and a half passes. It then stays met, so conditions may become true later.
    if (!state_->loop || exit >= 1.0) {
        return after >= exit;
    }
    // Each loop passes the exit fraction once; a long step may jump over it.
    if (after < exit) {
        // Also keeps out negative times: -0.1 has fraction 0.9, which would otherwise pass an exit
        // of 0.75.
        return false;
    }
    // The first test holds from the exit fraction to the end of each pass, giving conditions that
    // whole window. The second catches a step across it: with exit 0.75, going from 1.5 to 2.1
    // leaves fraction 0.1, but floor(1.35) = 1 exceeds floor(0.75) = 0. From 2.0 to 2.3 both
    // floors are 1, so nothing is reached.
    double fraction = after - std::floor(after);
    return fraction >= exit || std::floor(after - exit) > std::floor(before - exit);
}

// Chooses without changing anything; Update consumes the triggers and enters the state. Exit times
// of any-state transitions are measured on whichever state is current.
const AnimatorStateTransition* Animator::PickTransition(double before, double after) const {
    for (const auto& transition : controller_->anyStateTransitions()) {
        // Without this, a Bool that stays true would restart its own destination at every
        // evaluation.
        if (transition->destinationState == state_ && !transition->canTransitionToSelf) {
            continue;
        }
        if (ExitTimeReached(*transition, before, after) && ConditionsHold(*transition)) {
            return transition.get();
        }
    }
    for (const auto& transition : state_->transitions()) {
        if (ExitTimeReached(*transition, before, after) && ConditionsHold(*transition)) {
            return transition.get();
        }
    }
    return nullptr;
}

// Clears just the triggers named by the transition taken; others stay set for later evaluations.
void Animator::ConsumeTriggers(const AnimatorStateTransition& transition) {
    for (const AnimatorCondition& condition : transition.conditions) {
        for (Parameter& p : parameters_) {
            if (p.hash == condition.parameterHash &&
                p.type == AnimatorControllerParameterType::Trigger) {
                p.boolValue = false;
            }
        }
    }
}

bool Animator::FireEvents(double before, double after, bool includeStart) {
    if (!state_->motion || state_->motion->events().empty()) {
        return true;
    }
    // Events are matched in seconds: on a 2 second clip, a step from 0.25 to 0.5 covers 0.5 to 1.0
    // seconds. A false result makes Update give up the rest of the evaluation.
    double length = StateLength();
    return ClipPlayback::FireEvents(*state_->motion, *this, before * length, after * length,
                                    includeStart, StateWrap());
}

void Animator::Update(float deltaTime) {
    if (!EnsureBound()) {
        return;
    }
    // Event handlers run in the middle of this method and may destroy the animator; self lets the
    // code ask about that afterwards without reading a member.
    Ref<Animator> self(this);
    double before = normalizedTime_;
    // On the first evaluation of a state the span has no width, so this flag asks for events at
    // the start time itself to be included.
    bool entered = holdFrame_;
    if (holdFrame_) {
        holdFrame_ = false;
    } else {
        // For example, 0.1 seconds at rate 1.5 on a 2 second clip adds 0.075.
        normalizedTime_ += deltaTime * StateRate() / StateLength();
    }
    // The order matters: alive() must be tested before state_, since state_ is a member of an
    // object that may be gone. state_ can be null when a handler set a controller without states.
    if (!FireEvents(before, normalizedTime_, entered) || !self.alive() || !state_) {
        return;
    }
    if (const AnimatorStateTransition* transition = PickTransition(before, normalizedTime_)) {
        // Runs before the new state's events, so a trigger set by one of those handlers survives
        // for the next evaluation.
        ConsumeTriggers(*transition);
        EnterState(transition->destinationState, 0.0);
        // The new state is shown at 0 in this same evaluation, so the next one may advance. Time
        // played beyond the exit point is not carried over.
        holdFrame_ = false;
        if (!FireEvents(0.0, 0.0, true) || !self.alive() || !state_) {
            return;
        }
    }
    // Poses from the state reached after any transition; the state just left is not sampled in
    // this evaluation.
    Sample();
}

// Keeps one binding per clip, so returning to a state does not resolve its targets again. Each
// binding sits behind a unique_ptr, so its address survives growth of bindings_; the reference
// ends when the binding is replaced or the cache is cleared.
ClipBinding& Animator::BindingFor(const Ref<AnimationClip>& clip) {
    for (CachedBinding& cached : bindings_) {
        if (cached.clip == clip) {
            // Replaced in place, which keeps a single entry for the clip.
            if (cached.binding->stale()) {
                cached.binding =
                    std::make_unique<ClipBinding>(*clip, *gameObjectPtr()->transformPtr());
            }
            return *cached.binding;
        }
    }
    bindings_.push_back(
        {clip, std::make_unique<ClipBinding>(*clip, *gameObjectPtr()->transformPtr())});
    return *bindings_.back().binding;
}

void Animator::Sample() {
    const Ref<AnimationClip>& clip = state_->motion;
    // Leaves the hierarchy in whatever pose it had.
    if (!clip || clip->empty()) {
        return;
    }
    // Still unwrapped: 2.25 on a 2 second clip is 4.5 seconds, which ClipTime brings into the
    // clip's range according to the wrap mode.
    double seconds = normalizedTime_ * StateLength();
    float time = ClipPlayback::ClipTime(seconds, clip->length(), StateWrap());
    BindingFor(clip).Sample(time);
}

}  // namespace engine
