/*
 * Plays named clips on one object, each held in a state with its own time, speed and enabled flag.
 * Play enables one state and disables the rest; the frame pass then calls Update, which moves that
 * state's time, fires the clip's events and poses the object through a cached binding. Activation
 * puts the component on the system's list, and deactivation or detaching takes it off.
 * justStarted_ links Play to the next Update, so a fresh state shows its start time before it
 * moves.
 */
#include "engine/anim/Animation.h"

#include <algorithm>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/ClipBinding.h"
#include "engine/anim/ClipPlayback.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace engine {

// ---- life ---------------------------------------------------------------------------

Animation::Animation(const Animation& other)
    : Component(other),
      clip(other.clip),
      playAutomatically(other.playAutomatically),
      wrapMode(other.wrapMode),
      autoPlayed_(other.autoPlayed_) {
    // States are copied one by one so the copy has its own playback times, and justStarted_ is
    // pointed at the matching copy, not at the other object's state. bindings_ is left empty,
    // since a binding is built on its owner's transform.
    for (const auto& state : other.states_) {
        states_.push_back(std::make_unique<AnimationState>(*state));
        if (state.get() == other.justStarted_) {
            justStarted_ = states_.back().get();
        }
    }
}

Animation::~Animation() = default;

void Animation::OnActivated() {
    AnimationSystem::Install();
    AnimationSystem::Add(this);
    if (playAutomatically && clip && !autoPlayed_) {
        // The flag is never reset, so automatic play happens once, not on each reactivation.
        autoPlayed_ = true;
        Play();
    }
}

void Animation::OnDeactivated() {
    AnimationSystem::Remove(this);
}

void Animation::OnDetached() {
    AnimationSystem::Remove(this);
}

// ---- clips --------------------------------------------------------------------------

void Animation::AddClip(const Ref<AnimationClip>& newClip, const std::string& name) {
    if (!newClip) {
        Debug::LogError("Animation.AddClip on '" + gameObjectPtr()->name + "': clip '" + name +
                        "' is null");
        return;
    }
    if (AnimationState* existing = Find(name)) {
        existing->clip = newClip;
        // Enabled and speed stay as they were, so a playing state goes on with the new clip from
        // 0.
        existing->time = 0.0f;
        return;
    }
    states_.push_back(std::make_unique<AnimationState>(name, newClip));
}

void Animation::RemoveClip(std::string_view name) {
    AnimationState* state = Find(name);
    if (!state) {
        return;
    }
    if (justStarted_ == state) {
        justStarted_ = nullptr;
    }
    std::erase_if(states_, [&](const auto& s) { return s.get() == state; });
}

Ref<AnimationClip> Animation::GetClip(std::string_view name) const {
    AnimationState* state = Find(name);
    return state ? state->clip : Ref<AnimationClip>();
}

AnimationState* Animation::Find(std::string_view name) const {
    for (const auto& state : states_) {
        if (state->name == name) {
            return state.get();
        }
    }
    return nullptr;
}

AnimationState* Animation::operator[](std::string_view name) {
    return Find(name);
}

const AnimationState* Animation::operator[](std::string_view name) const {
    return Find(name);
}

// ---- playback -----------------------------------------------------------------------

bool Animation::Play() {
    if (!clip) {
        Debug::LogWarning("Animation.Play on '" + gameObjectPtr()->name +
                          "': there is no default clip");
        return false;
    }
    // The default clip plays under its own name, added on first use.
    for (const auto& state : states_) {
        if (state->clip == clip) {
            return Play(state->name);
        }
    }
    AddClip(clip, clip->name);
    return Play(clip->name);
}

bool Animation::Play(std::string_view name) {
    AnimationState* state = Find(name);
    if (!state) {
        Debug::LogWarning("Animation.Play on '" + gameObjectPtr()->name + "': no clip named '" +
                          std::string(name) + "'");
        return false;
    }
    for (const auto& other : states_) {
        if (other.get() != state) {
            other->enabled = false;
            other->time = 0.0f;
        }
    }
    // A running state is not restarted; it keeps its time, although the others have just been
    // rewound.
    if (state->enabled) {
        return true;
    }
    // With length 2, speed -1 and time 0, playback starts at 2; from time 0.5 it goes on backwards
    // from there.
    if (state->speed < 0.0f && state->time <= 0.0f) {
        state->time = state->length();
    }
    state->enabled = true;
    justStarted_ = state;
    return true;
}

void Animation::Stop() {
    for (const auto& state : states_) {
        state->enabled = false;
        state->time = 0.0f;
    }
    justStarted_ = nullptr;
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* state = Find(name)) {
        state->enabled = false;
        state->time = 0.0f;
        if (justStarted_ == state) {
            justStarted_ = nullptr;
        }
    }
}

void Animation::Rewind() {
    for (const auto& state : states_) {
        state->time = 0.0f;
    }
}

void Animation::Rewind(std::string_view name) {
    if (AnimationState* state = Find(name)) {
        state->time = 0.0f;
    }
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled; });
}

bool Animation::IsPlaying(std::string_view name) const {
    AnimationState* state = Find(name);
    return state && state->enabled;
}

// The first mode that is not Default wins: state, component, then clip, with Once as the last
// resort. A component set to Loop thus overrides a PingPong clip.
WrapMode Animation::ModeOf(const AnimationState& state) const {
    if (state.wrapMode != WrapMode::Default) {
        return state.wrapMode;
    }
    if (wrapMode != WrapMode::Default) {
        return wrapMode;
    }
    WrapMode own = state.clip ? state.clip->wrapMode : WrapMode::Once;
    return own == WrapMode::Default ? WrapMode::Once : own;
}

void Animation::Sample() {
    for (const auto& state : states_) {
        if (state->enabled) {
            SampleState(*state);
        }
    }
}

void Animation::SampleState(AnimationState& state) {
    // A clip with events alone counts as empty: there is nothing to pose, though Update still
    // fires its events.
    if (!state.clip || state.clip->empty()) {
        return;
    }
    float time = ClipPlayback::ClipTime(state.time, state.length(), ModeOf(state));
    BindingFor(state.clip).Sample(time);
}

// Looks the binding up by clip and rebuilds it in place when stale. The binding lives behind a
// unique_ptr, so growth of bindings_ does not move it.
ClipBinding& Animation::BindingFor(const Ref<AnimationClip>& forClip) {
    for (CachedBinding& cached : bindings_) {
        if (cached.clip == forClip) {
            if (cached.binding->stale()) {
                cached.binding =
                    std::make_unique<ClipBinding>(*forClip, *gameObjectPtr()->transformPtr());
            }
            return *cached.binding;
        }
    }
    bindings_.push_back(
        {forClip, std::make_unique<ClipBinding>(*forClip, *gameObjectPtr()->transformPtr())});
    return *bindings_.back().binding;
}

void Animation::Update(float deltaTime) {
    auto playing =
        std::find_if(states_.begin(), states_.end(), [](const auto& s) { return s->enabled; });
    if (playing == states_.end()) {
        return;
    }
    AnimationState& state = **playing;
    if (!state.clip) {
        state.enabled = false;
        return;
    }
    Ref<Animation> self(this);
    bool started = justStarted_ == &state;
    // Cleared before the events run, so that a Play called from one can mark its own state for the
    // next frame.
    justStarted_ = nullptr;
    float before = state.time;
    if (!started) {
        state.time += deltaTime * state.speed;
    }
    WrapMode mode = ModeOf(state);
    AnimationState* current = &state;
    // The component is checked after the events because a callback may destroy it; no member may
    // be touched then.
    if (!ClipPlayback::FireEvents(*state.clip, *this, before, state.time, started, mode) ||
        !self.alive()) {
        return;
    }
    // An event may have removed or stopped the state.
    bool stillThere = std::any_of(states_.begin(), states_.end(),
                                  [&](const auto& s) { return s.get() == current; });
    // stillThere is tested first, since the reference is no longer valid once the state has been
    // removed.
    if (!stillThere || !state.enabled) {
        return;
    }
    bool once = mode == WrapMode::Once;
    // Zero speed counts as forward. At speed -1, time 0.05 and a step of 0.1 give -0.05, which is
    // past the start.
    bool pastEnd = state.speed >= 0.0f ? state.time >= state.length() : state.time <= 0.0f;
    SampleState(state);
    // The started test gives a state that begins at its end, such as a zero-length clip, one frame
    // on show before it stops.
    if (once && pastEnd && !started) {
        state.enabled = false;
        state.time = 0.0f;
    }
}

}  // namespace engine
