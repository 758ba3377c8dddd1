/*
 * Builds one looping animator controller per pair of motion and object path and hands the same one
 * out again on later requests. Animate asks Controller for it, Controller looks in a static cache
 * and calls Build on a miss, and Build joins the clips into four states linked by bool parameters.
 * The motion picks only the resting clip; the walk and the hop are the same for every piece.
 * Objects with the same motion and path therefore share a controller, and a change made to it
 * reaches all of them.
 */
#include "app/board/PieceAnimations.h"

#include <map>
#include <utility>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "game/foundation/WidgetNames.h"

namespace blockbox {
namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::AnimationCurve;
using engine::Keyframe;
using engine::Ref;
using W = WidgetNames;

// A looping curve through `values`, evenly spread over `seconds`, eased at every key.
AnimationCurve Loop(float seconds, std::initializer_list<float> values) {
    // Needs at least two values, because the step divides by their count less one. Loop(3.0f, {-4,
    // 4, -4}) has a step of 1.5 and puts keys at 0, 1.5 and 3 seconds. The callers repeat the
    // first value at the end so that the motion joins up when it wraps.
    std::vector<Keyframe> keys;
    const float step = seconds / static_cast<float>(values.size() - 1);
    float time = 0.0f;
    for (float value : values) {
        keys.emplace_back(time, value);
        time += step;
    }
    return AnimationCurve(std::move(keys));
}

Ref<AnimationClip> Clip(const std::string& name) {
    auto clip = engine::New<AnimationClip>(name);
    clip->wrapMode = engine::WrapMode::Loop;
    return clip;
}

// The resting motion (B).
Ref<AnimationClip> RestClip(PieceMotion motion, const std::string& path) {
    auto clip = Clip("Rest");
    switch (motion) {
        case PieceMotion::Spin:
            // One turn in 12 seconds is 30 degrees a second. The curve is linear to keep that
            // speed steady, and 360 wraps to 0 unseen because both are the same heading.
            clip->SetCurve(path, AnimatedProperty::LocalEulerY,
                           AnimationCurve::Linear(0.0f, 0.0f, 12.0f, 360.0f));
            break;
        case PieceMotion::Rock:
            clip->SetCurve(path, AnimatedProperty::LocalEulerZ, Loop(3.0f, {-4, 4, -4}));
            break;
        case PieceMotion::Bob:
            clip->SetCurve(path, AnimatedProperty::LocalPositionY, Loop(2.4f, {0.0f, 0.05f, 0.0f}));
            break;
        case PieceMotion::Sway:
            clip->SetCurve(path, AnimatedProperty::LocalEulerZ, Loop(4.0f, {-1.5f, 1.5f, -1.5f}));
            break;
        case PieceMotion::Glow:
            // All three axes get the same curve, so the part grows evenly and keeps its shape.
            for (auto axis : {AnimatedProperty::LocalScaleX, AnimatedProperty::LocalScaleY,
                              AnimatedProperty::LocalScaleZ}) {
                clip->SetCurve(path, axis, Loop(1.6f, {1.0f, 1.12f, 1.0f}));
            }
            break;
        case PieceMotion::Wave:
            clip->SetCurve(path, AnimatedProperty::LocalEulerY, Loop(1.2f, {-14, 14, -14}));
            break;
        case PieceMotion::Figure:
            clip->SetCurve(path, AnimatedProperty::LocalScaleY, Loop(2.0f, {1.0f, 1.04f, 1.0f}));
            break;
    }
    return clip;
}

// Walking, or a quick wiggle (A).
Ref<AnimationClip> WalkClip(const std::string& path) {
    auto clip = Clip("Walk");
    clip->SetCurve(path, AnimatedProperty::LocalEulerZ, Loop(0.5f, {-8, 8, -8}));
    clip->SetCurve(path, AnimatedProperty::LocalPositionY, Loop(0.25f, {0.0f, 0.04f, 0.0f}));
    return clip;
}

// A hop (C).
Ref<AnimationClip> HopClip(const std::string& path) {
    auto clip = Clip("Hop");
    clip->SetCurve(path, AnimatedProperty::LocalPositionY, Loop(0.6f, {0.0f, 0.22f, 0.0f}));
    for (auto axis : {AnimatedProperty::LocalScaleX, AnimatedProperty::LocalScaleZ}) {
        // These keys fall at the same times as the height's. The piece is widest (1.06) on the
        // ground at 0 and 0.6 seconds and narrowest (0.97) at the top of the hop at 0.3.
        clip->SetCurve(path, axis, Loop(0.6f, {1.06f, 0.97f, 1.06f}));
    }
    return clip;
}

Ref<engine::AnimatorController> Build(PieceMotion motion, const std::string& path) {
    using engine::AnimatorConditionMode;
    using engine::AnimatorControllerParameterType;
    auto controller = engine::New<engine::AnimatorController>("PieceMotion");
    for (const char* parameter : {W::animLeaveEntry, W::animAToC, W::animCToA, W::animAToB,
                                  W::animBToA, W::animCToB, W::animBToC}) {
        controller->AddParameter(parameter, AnimatorControllerParameterType::Bool);
    }
    const Ref<AnimationClip> rest = RestClip(motion, path);
    // Entry and B share the one rest clip, so leaving the entry state does not change the kind of
    // motion shown. The references returned here are used again after later AddState calls, so the
    // controller must keep its states at fixed addresses.
    engine::AnimatorState& entry = controller->AddState(W::animStateEntry, rest);
    engine::AnimatorState& a = controller->AddState(W::animStateA, WalkClip(path));
    engine::AnimatorState& b = controller->AddState(W::animStateB, rest);
    engine::AnimatorState& c = controller->AddState(W::animStateC, HopClip(path));
    for (engine::AnimatorState* state : {&entry, &a, &b, &c}) {
        state->loop = true;
    }
    controller->SetDefaultState(entry);
    // This is the only link that touches the entry state, so once left it is not entered again
    // through a transition.
    entry.AddTransition(b).AddCondition(AnimatorConditionMode::If, 0, W::animLeaveEntry);
    struct Link {
        engine::AnimatorState* from;
        engine::AnimatorState* to;
        const char* parameter;
    };
    for (const Link& link :
         {Link{&a, &c, W::animAToC}, Link{&c, &a, W::animCToA}, Link{&a, &b, W::animAToB},
          Link{&b, &a, W::animBToA}, Link{&c, &b, W::animCToB}, Link{&b, &c, W::animBToC}}) {
        link.from->AddTransition(*link.to).AddCondition(AnimatorConditionMode::If, 0,
                                                        link.parameter);
    }
    return controller;
}

}  // namespace

Ref<engine::AnimatorController> PieceAnimations::Controller(PieceMotion motion,
                                                            const std::string& path) {
    static std::map<std::pair<PieceMotion, std::string>, Ref<engine::AnimatorController>> cache;
    // operator[] inserts an empty slot for a new key, and filling it through the reference stores
    // the controller in the cache.
    Ref<engine::AnimatorController>& slot = cache[{motion, path}];
    if (!slot) {
        slot = Build(motion, path);
    }
    return slot;
}

void PieceAnimations::Animate(engine::GameObject& object, PieceMotion motion,
                              const std::string& path) {
    object.AddComponent<engine::Animator>()->SetRuntimeAnimatorController(Controller(motion, path));
}

}  // namespace blockbox
