/*
 * Builds tweens and drives them from one shared list. Each factory wraps its target in getter and
 * setter lambdas and hands the core to Make, which attaches the target, and Register, which
 * appends it to the list. The setters don't run here: Update walks the list once a frame and
 * advances each live, unpaused entry. Killed and nested entries can linger in the list until it is
 * swept, so the code that reads it filters them with Gone.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/tween/PunchTween.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenSystem.h"

namespace engine {
namespace {

struct State {
    // Top-level tweens; ones placed in a sequence, killed or finished leave at the end of
    // the next pass.
    std::vector<std::shared_ptr<detail::TweenCore>> running;
    // While a pass walks the list it must not shrink.
    bool updating = false;
};

State& GetState() {
    // Built on first use, so a tween made during static initialisation finds a constructed list.
    static State state;
    return state;
}

bool Gone(const std::shared_ptr<detail::TweenCore>& tween) {
    return tween->killed() || tween->nested();
}

}  // namespace

Ease Tweens::defaultEase = Ease::OutQuad;

void Tweens::Register(const std::shared_ptr<detail::TweenCore>& tween) {
    TweenSystem::Install();
    // This may reallocate the list while Update is walking it, which is why Update goes by index
    // and holds its own shared_ptr.
    GetState().running.push_back(tween);
}

Tween Tweens::Make(std::shared_ptr<detail::TweenCore> tween, const Ref<Object>& target) {
    // To and DelayedCall pass null, which leaves the tween without an owner to tie its life to.
    if (target) {
        tween->SetTarget(target);
    }
    Register(tween);
    return Tween(tween);
}

// ---- transforms ---------------------------------------------------------------------

Tween Tweens::Move(const Ref<Transform>& target, const Vector3& to, float duration) {
    // Checked here because the getter first runs in a later pass, where the error would no longer
    // point at the caller.
    if (!target) {
        throw NullReferenceException("Tweens::Move: the transform is null");
    }
    return Make(std::make_shared<detail::ValueTween<Vector3>>(
                    [target] { return target->position(); },
                    [target](Vector3 v) { target->SetPosition(v); }, to, duration),
                target);
}

Tween Tweens::LocalMove(const Ref<Transform>& target, const Vector3& to, float duration) {
    if (!target) {
        throw NullReferenceException("Tweens::LocalMove: the transform is null");
    }
    return Make(std::make_shared<detail::ValueTween<Vector3>>(
                    [target] { return target->localPosition(); },
                    [target](Vector3 v) { target->SetLocalPosition(v); }, to, duration),
                target);
}

Tween Tweens::Scale(const Ref<Transform>& target, const Vector3& to, float duration) {
    if (!target) {
        throw NullReferenceException("Tweens::Scale: the transform is null");
    }
    return Make(std::make_shared<detail::ValueTween<Vector3>>(
                    [target] { return target->localScale(); },
                    [target](Vector3 v) { target->SetLocalScale(v); }, to, duration),
                target);
}

Tween Tweens::Scale(const Ref<Transform>& target, float to, float duration) {
    return Scale(target, Vector3(to, to, to), duration);
}

Tween Tweens::PunchScale(const Ref<Transform>& target, const Vector3& punch, float duration,
                         int vibrato, float elasticity) {
    if (!target) {
        throw NullReferenceException("Tweens::PunchScale: the transform is null");
    }
    return Make(
        std::make_shared<detail::PunchTween>([target] { return target->localScale(); },
                                             [target](Vector3 v) { target->SetLocalScale(v); },
                                             punch, duration, vibrato, elasticity),
        target);
}

// ---- colours ------------------------------------------------------------------------

Tween Tweens::ColorTo(const ColorTarget& target, const Color& to, float duration) {
    // An empty getter or setter is refused now; otherwise the failure would only show once the
    // pass called it.
    if (!target.get || !target.set) {
        throw std::invalid_argument(
            "Tweens::ColorTo: the colour target needs a getter and a setter");
    }
    return Make(std::make_shared<detail::ValueTween<Color>>(
                    target.get, [set = target.set](Color c) { set(c); }, to, duration),
                target.owner);
}

Tween Tweens::Fade(const ColorTarget& target, float alpha, float duration) {
    if (!target.get || !target.set) {
        throw std::invalid_argument("Tweens::Fade: the colour target needs a getter and a setter");
    }
    // Only alpha moves, so a colour tween on the same target can run beside it.
    auto get = target.get;
    // Copied out because `target` may be the temporary from ColorTarget::Of, while the lambdas run
    // on later frames.
    auto set = target.set;
    return Make(std::make_shared<detail::ValueTween<float>>([get] { return get().a; },
                                                            [get, set](float a) {
                                                                // The colour is read again at each step, so red,
                                                                // green and blue written by others since the last
                                                                // pass are kept.
                                                                Color c = get();
                                                                c.a = a;
                                                                set(c);
                                                            },
                                                            alpha, duration),
                target.owner);
}

// ---- other --------------------------------------------------------------------------

Tween Tweens::DelayedCall(float delay, std::function<void()> callback) {
    // The tween goes from 0 to 0 in no time and writes nothing. The whole wait is in `delay`, and
    // the callback rides on completion, so even a zero delay fires from a pass and not inside this
    // call.
    auto tween =
        std::make_shared<detail::ValueTween<float>>([] { return 0.0f; }, [](float) {}, 0.0f, 0.0f);
    tween->delay = std::max(delay, 0.0f);
    tween->onComplete = std::move(callback);
    return Make(tween, nullptr);
}

// ---- the running list ---------------------------------------------------------------

int Tweens::KillAll(const Ref<Object>& target, bool complete) {
    const Object* object = target.get();
    if (!object) {
        return 0;
    }
    int count = 0;
    // Copied: OnComplete (with `complete`) may make or kill tweens.
    auto running = GetState().running;
    for (const auto& tween : running) {
        // Tested at each turn, not once up front, since a callback from an earlier Kill may have
        // killed this tween too.
        if (Gone(tween)) {
            continue;
        }
        // A match counts as one, even for a sequence holding several tweens. Only when the entry
        // itself doesn't match is its inside searched, and those kills are added one by one.
        if (tween->TargetIs(object)) {
            tween->Kill(complete);
            ++count;
        } else {
            count += tween->KillNested(object, complete);
        }
    }
    // Nothing is erased here; the killed entries leave at the end of the next pass.
    return count;
}

int Tweens::KillAll() {
    auto running = GetState().running;
    int count = 0;
    for (const auto& tween : running) {
        if (!Gone(tween)) {
            tween->Kill(false);
            ++count;
        }
    }
    // During a pass the erase is left to Update. With five entries its loop runs to index 4
    // whatever happens, so emptying the list at index 0 would make index 1 read past the end.
    if (!GetState().updating) {
        std::erase_if(GetState().running, Gone);
    }
    return count;
}

bool Tweens::IsTweening(const Ref<Object>& target) {
    const Object* object = target.get();
    if (!object) {
        return false;
    }
    const auto& running = GetState().running;
    // A killed tween still waiting to be erased is passed over, so the answer changes right after
    // the kill.
    return std::any_of(running.begin(), running.end(),
                       [&](const auto& tween) { return !Gone(tween) && tween->TargetIs(object); });
}

int Tweens::activeCount() {
    const auto& running = GetState().running;
    return static_cast<int>(std::count_if(running.begin(), running.end(),
                                          [](const auto& tween) { return !Gone(tween); }));
}

void Tweens::Update(float deltaTime, float unscaledDeltaTime) {
    State& state = GetState();
    // A callback that calls Update again gets nothing: a nested pass would advance tweens twice
    // and shrink the list under the outer loop.
    if (state.updating) {
        return;
    }
    state.updating = true;
    // Tweens made during the pass start on the next one.
    std::size_t count = state.running.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Holding a copy keeps the tween alive and the pointer valid if Advance runs a callback
        // that grows the list.
        std::shared_ptr<detail::TweenCore> tween = state.running[i];
        if (Gone(tween) || tween->paused) {
            continue;
        }
        try {
            tween->Advance(tween->unscaled ? unscaledDeltaTime : deltaTime);
        } catch (const std::exception& error) {
            // A getter or setter that threw (its object gone without a target to say so).
            Debug::LogException(error.what(), "tween");
            // Killed so it doesn't throw again every frame; the loop then goes on with the
            // remaining tweens.
            tween->Kill(false);
        }
    }
    state.updating = false;
    // Erased only after the walk, so the indices below `count` stay valid throughout.
    std::erase_if(state.running, Gone);
}

}  // namespace engine
