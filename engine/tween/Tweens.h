#pragma once
// Making tweens, and the list of running ones.
//
// Every tween starts on the next frame's tween pass (FramePhase::AfterUpdate, after the
// animators; see TweenSystem::Install), reads its start value then, and advances by
// Time::deltaTime (unscaled with SetUpdate(true)). A tween made for a transform or
// another object dies silently, without OnComplete, once that object is destroyed.
// A finished tween is gone: its handles go inactive.
//
//   Tweens::Move(card->transform(), Vector3(0, 2, 0), 0.5f).SetEase(Ease::OutBack);
//   Tweens::PunchScale(button->transform(), Vector3(0.2f, 0.2f, 0), 0.4f);
//   Tweens::Fade(spriteRenderer, 0.0f, 1.0f).OnComplete([=] { Destroy(card); });
//   Tweens::To([&] { return volume; }, [&](float v) { volume = v; }, 0.0f, 2.0f);
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/ColorTarget.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

namespace detail {
class TweenCore;
}

// The value types To can tween.
template <class T>
concept Tweenable = std::is_same_v<T, float> || std::is_same_v<T, Vector2> ||
    std::is_same_v<T, Vector3> || std::is_same_v<T, Color>;

class Tweens {
public:
    // The ease new tweens get (sequences and punches excepted: they start Linear).
    static Ease defaultEase;

    // Transforms: world position, local position, local scale.
    static Tween Move(const Ref<Transform>& target, const Vector3& to, float duration);
    static Tween LocalMove(const Ref<Transform>& target, const Vector3& to, float duration);
    static Tween Scale(const Ref<Transform>& target, const Vector3& to, float duration);
    static Tween Scale(const Ref<Transform>& target, float to, float duration);
    // Kicks the local scale by `punch` and springs back to where it was (see PunchTween.h).
    static Tween PunchScale(const Ref<Transform>& target, const Vector3& punch, float duration,
                            int vibrato = 10, float elasticity = 1.0f);

    // Colours: the whole colour, or only its alpha.
    static Tween ColorTo(const ColorTarget& target, const Color& to, float duration);
    static Tween Fade(const ColorTarget& target, float alpha, float duration);
    template <Colored T>
    static Tween ColorTo(const Ref<T>& target, const Color& to, float duration) {
        return ColorTo(ColorTarget::Of(target), to, duration);
    }
    template <Colored T>
    static Tween Fade(const Ref<T>& target, float alpha, float duration) {
        return Fade(ColorTarget::Of(target), alpha, duration);
    }

    // Any value through a getter and a setter (float, Vector2, Vector3, Color). Give it
    // a target with SetTarget if it should die with an object.
    template <Tweenable T>
    static Tween To(std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(T)>> setter, T to, float duration);

    // Calls `callback` after `delay` seconds.
    static Tween DelayedCall(float delay, std::function<void()> callback);

    // Kills the tweens of `target` (and of its components, for a game object), also
    // inside sequences; returns how many.
    static int KillAll(const Ref<Object>& target, bool complete = false);
    // Kills every tween (tests, scene changes); returns how many.
    static int KillAll();
    static bool IsTweening(const Ref<Object>& target);
    // Running tweens, a sequence counting once.
    static int activeCount();

    // Engine side: the frame loop's pass, and how new tweens join the list.
    static void Update(float deltaTime, float unscaledDeltaTime);
    static void Register(const std::shared_ptr<detail::TweenCore>& tween);

private:
    static Tween Make(std::shared_ptr<detail::TweenCore> tween, const Ref<Object>& target);
};

}  // namespace engine

#include "engine/tween/ValueTween.h"

namespace engine {

template <Tweenable T>
Tween Tweens::To(std::type_identity_t<std::function<T()>> getter,
                 std::type_identity_t<std::function<void(T)>> setter, T to, float duration) {
    return Make(
        std::make_shared<detail::ValueTween<T>>(std::move(getter), std::move(setter), to, duration),
        nullptr);
}

}  // namespace engine
