#pragma once
// A handle to a timeline of tweens and callbacks played as one tween.
//
//   Sequence pop = Sequence::Create();
//   pop.Append(Tweens::Move(panel, shown, 0.4f))
//      .Join(Tweens::Scale(panel, 1.0f, 0.4f))     // starts with the move
//      .AppendInterval(1.0f)
//      .AppendCallback([] { ... })                 // at 1.4 s
//      .InsertCallback(0.2f, [] { ... });
//   pop.SetLoops(2, LoopType::Yoyo);
//
// Build a sequence before it starts playing (at the next frame); add tweens right after
// making them, set up (a tween's delay, duration and loops fix its place). The sequence
// then owns them: they play only as its playhead says, their handles still work for
// callbacks and Kill, and killing one leaves a gap. Callbacks fire when the playhead
// passes their time, once per pass (Yoyo loops pass backwards too). Sequences do not
// ease unless given one. See SequenceCore.h for the loop rules.
#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public Tween {
public:
    Sequence() = default;
    // A new, empty, running sequence.
    static Sequence Create();

    // At the end of the timeline.
    Sequence& Append(const Tween& tween);
    // At the start of the item added last (Append, Insert, Prepend, callbacks).
    Sequence& Join(const Tween& tween);
    // At `time` seconds into the timeline.
    Sequence& Insert(float time, const Tween& tween);
    // At the start, pushing everything else later.
    Sequence& Prepend(const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float time, std::function<void()> callback);

    // Tween's settings, returning the sequence so a chain can go on.
    Sequence& SetDelay(float seconds);
    Sequence& SetEase(Ease ease);
    Sequence& SetEase(std::function<float(float)> curve);
    Sequence& SetLoops(int count, LoopType type = LoopType::Restart);
    Sequence& SetUpdate(bool unscaledTime);
    Sequence& SetTarget(const Ref<Object>& target);
    Sequence& OnStart(std::function<void()> callback);
    Sequence& OnUpdate(std::function<void()> callback);
    Sequence& OnComplete(std::function<void()> callback);

private:
    explicit Sequence(const std::shared_ptr<detail::TweenCore>& core) : Tween(core) {}
    template <class F>
    Sequence& Build(F&& operation);
};

}  // namespace engine
