#pragma once
// The legacy clip player: named clips, one playing at a time, forward or backward.
//
//   animation->AddClip(openClip, "Open");
//   animation->Play("Open");                   // forward
//   (*animation)["Open"]->speed = -1.0f;
//   animation->Play("Open");                   // backward, from the end
//
// Play starts a stopped state from its current time; a stopped state with a negative
// speed standing at 0 starts from its end, so flipping the speed plays a clip back.
// Playing a state stops the others. A Once (or Default) state stops and rewinds when it
// passes its end (its start, backwards), after showing the end pose; ClampForever holds
// the end pose and keeps playing; Loop and PingPong run on.
// Each evaluation advances the playing state, then poses; a state just started shows its
// start time for that frame. Evaluated in FramePhase::AfterUpdate (AnimationSystem).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/ClipBinding.h"
#include "engine/core/Component.h"

namespace engine {

class Animation final : public Component {
public:
    Animation() = default;
    Animation(const Animation& other);
    ~Animation() override;

    // The default clip: Play() plays it, and it plays on activation with playAutomatically.
    Ref<AnimationClip> clip;
    bool playAutomatically = true;
    // For states whose own mode is Default.
    WrapMode wrapMode = WrapMode::Default;

    // Adds (or replaces) the state `name` for `clip`.
    void AddClip(const Ref<AnimationClip>& newClip, const std::string& name);
    void RemoveClip(std::string_view name);
    Ref<AnimationClip> GetClip(std::string_view name) const;
    int GetClipCount() const { return static_cast<int>(states_.size()); }

    // False (with a warning) when there is no such clip.
    bool Play();
    bool Play(std::string_view name);
    // Stops and rewinds every state, or one.
    void Stop();
    void Stop(std::string_view name);
    void Rewind();
    void Rewind(std::string_view name);
    bool isPlaying() const;
    bool IsPlaying(std::string_view name) const;
    // Poses the hierarchy from the playing state now.
    void Sample();

    // The state of a clip; null when there is none.
    AnimationState* operator[](std::string_view name);
    const AnimationState* operator[](std::string_view name) const;

    // Advances by `deltaTime` and poses (the frame loop calls it while active).
    void Update(float deltaTime);

    void OnActivated() override;
    void OnDeactivated() override;
    void OnDetached() override;

private:
    struct CachedBinding {
        Ref<AnimationClip> clip;
        std::unique_ptr<ClipBinding> binding;
    };

    AnimationState* Find(std::string_view name) const;
    WrapMode ModeOf(const AnimationState& state) const;
    void SampleState(AnimationState& state);
    ClipBinding& BindingFor(const Ref<AnimationClip>& clip);

    std::vector<std::unique_ptr<AnimationState>> states_;
    AnimationState* justStarted_ = nullptr;
    bool autoPlayed_ = false;
    std::vector<CachedBinding> bindings_;
};

}  // namespace engine
