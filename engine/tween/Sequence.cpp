/*
 * Forwards handle calls to a shared SequenceCore, which holds the timeline and does the checking.
 * Building calls go through Build, which finds the live core and hands it to a small lambda;
 * settings go through the Tween base, because they live in the shared TweenCore state. Calls
 * return the same handle, so a chain goes on even after an item is refused.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/Debug.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/Tweens.h"

namespace engine {

// Registering comes before the local pointer goes: the returned handle holds only a weak pointer
// and cannot keep the core alive itself.
Sequence Sequence::Create() {
    auto core = std::make_shared<detail::SequenceCore>();
    Tweens::Register(core);
    return Sequence(core);
}

// The static cast holds because a non-empty Sequence is made only in Create, around a
// SequenceCore. The operation runs at once, so the callers' lambdas may capture their arguments by
// reference. The core's false result is dropped; the core has logged the reason by then.
template <class F>
Sequence& Sequence::Build(F&& operation) {
    auto core = std::static_pointer_cast<detail::SequenceCore>(Live());
    if (!core) {
        Debug::LogError("Sequence: the sequence is not active (killed, finished or never made)");
        return *this;
    }
    operation(*core);
    return *this;
}

// An expired handle gives a null core here, which SequenceCore refuses with a logged error.
Sequence& Sequence::Append(const Tween& tween) {
    return Build([&](detail::SequenceCore& s) { s.Append(tween.core()); });
}
Sequence& Sequence::Join(const Tween& tween) {
    return Build([&](detail::SequenceCore& s) { s.Join(tween.core()); });
}
Sequence& Sequence::Insert(float time, const Tween& tween) {
    return Build([&](detail::SequenceCore& s) { s.Insert(time, tween.core()); });
}
Sequence& Sequence::Prepend(const Tween& tween) {
    return Build([&](detail::SequenceCore& s) { s.Prepend(tween.core()); });
}
Sequence& Sequence::AppendInterval(float seconds) {
    return Build([&](detail::SequenceCore& s) { s.AppendInterval(seconds); });
}
Sequence& Sequence::PrependInterval(float seconds) {
    return Build([&](detail::SequenceCore& s) { s.PrependInterval(seconds); });
}
// The callback is moved inside the lambda, so it is consumed only when the sequence is live.
Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    return Build([&](detail::SequenceCore& s) { s.AppendCallback(std::move(callback)); });
}
Sequence& Sequence::InsertCallback(float time, std::function<void()> callback) {
    return Build([&](detail::SequenceCore& s) { s.InsertCallback(time, std::move(callback)); });
}

// This and the setters below hide Tween's versions, which return Tween& and would end a chain of
// building calls.
Sequence& Sequence::SetDelay(float seconds) {
    Tween::SetDelay(seconds);
    return *this;
}
Sequence& Sequence::SetEase(Ease ease) {
    Tween::SetEase(ease);
    return *this;
}
Sequence& Sequence::SetEase(std::function<float(float)> curve) {
    Tween::SetEase(std::move(curve));
    return *this;
}
Sequence& Sequence::SetLoops(int count, LoopType type) {
    Tween::SetLoops(count, type);
    return *this;
}
Sequence& Sequence::SetUpdate(bool unscaledTime) {
    Tween::SetUpdate(unscaledTime);
    return *this;
}
Sequence& Sequence::SetTarget(const Ref<Object>& target) {
    Tween::SetTarget(target);
    return *this;
}
Sequence& Sequence::OnStart(std::function<void()> callback) {
    Tween::OnStart(std::move(callback));
    return *this;
}
Sequence& Sequence::OnUpdate(std::function<void()> callback) {
    Tween::OnUpdate(std::move(callback));
    return *this;
}
Sequence& Sequence::OnComplete(std::function<void()> callback) {
    Tween::OnComplete(std::move(callback));
    return *this;
}

}  // namespace engine
