/*
 * Stores a clip's curves, sprite keys and events, and keeps its length and version in step with
 * them. Each edit ends in Changed, which recomputes the length and raises the version that tells
 * cached bindings to rebuild. Events and sprite keys are kept in time order, and entries without
 * keys are not stored. SampleAnimation poses a hierarchy at a given time through a short-lived
 * ClipBinding.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <stdexcept>

#include "engine/anim/ClipBinding.h"
#include "engine/core/GameObject.h"

namespace engine {

AnimationClip::AnimationClip(NewKey key, std::string clipName) : Object(key) {
    name = std::move(clipName);
}

void AnimationClip::SetCurve(const std::string& path, AnimatedProperty property,
                             AnimationCurve curve) {
    auto existing = std::find_if(curves_.begin(), curves_.end(), [&](const CurveBinding& b) {
        return b.property == property && b.path == path;
    });
    if (curve.empty()) {
        // Removing a curve that is not there leaves the list alone, but the version still rises.
        if (existing != curves_.end()) {
            curves_.erase(existing);
        }
    } else if (existing != curves_.end()) {
        existing->curve = std::move(curve);
    } else {
        curves_.push_back({path, property, std::move(curve)});
    }
    Changed();
}

void AnimationClip::SetCurves(const std::string& path, AnimatedProperty firstAxis, AnimationCurve x,
                              AnimationCurve y, AnimationCurve z) {
    if (firstAxis != AnimatedProperty::LocalPositionX &&
        firstAxis != AnimatedProperty::LocalEulerX && firstAxis != AnimatedProperty::LocalScaleX) {
        throw std::invalid_argument(
            "AnimationClip::SetCurves: firstAxis must be LocalPositionX, LocalEulerX or "
            "LocalScaleX");
    }
    // Relies on X, Y and Z being adjacent in AnimatedProperty: LocalEulerX is 3, so Y and Z are 4
    // and 5. An empty axis curve removes that axis.
    int first = static_cast<int>(firstAxis);
    SetCurve(path, firstAxis, std::move(x));
    SetCurve(path, static_cast<AnimatedProperty>(first + 1), std::move(y));
    SetCurve(path, static_cast<AnimatedProperty>(first + 2), std::move(z));
}

void AnimationClip::SetSpriteCurve(const std::string& path, std::vector<SpriteKeyframe> keys) {
    std::stable_sort(
        keys.begin(), keys.end(),
        [](const SpriteKeyframe& a, const SpriteKeyframe& b) { return a.time < b.time; });
    auto existing = std::find_if(sprites_.begin(), sprites_.end(),
                                 [&](const SpriteBinding& b) { return b.path == path; });
    // An empty list is never stored, since Changed reads keys.back() on every sprite binding.
    if (keys.empty()) {
        if (existing != sprites_.end()) {
            sprites_.erase(existing);
        }
    } else if (existing != sprites_.end()) {
        existing->keys = std::move(keys);
    } else {
        sprites_.push_back({path, std::move(keys)});
    }
    Changed();
}

void AnimationClip::ClearCurves() {
    // Events stay, so they alone set the length afterwards.
    curves_.clear();
    sprites_.clear();
    Changed();
}

void AnimationClip::AddEvent(AnimationEvent event) {
    // upper_bound puts an event after those with the same time, so ties keep the order in which
    // they were added.
    auto at =
        std::upper_bound(events_.begin(), events_.end(), event.time,
                         [](float time, const AnimationEvent& other) { return time < other.time; });
    events_.insert(at, std::move(event));
    Changed();
}

void AnimationClip::SampleAnimation(const Ref<GameObject>& root, float time) const {
    if (!root) {
        throw NullReferenceException("AnimationClip::SampleAnimation: the object is null");
    }
    ClipBinding binding(*this, *root->transformPtr());
    binding.Sample(time);
}

bool AnimationClip::Animates(const std::string& path) const {
    return std::any_of(curves_.begin(), curves_.end(),
                       [&](const CurveBinding& b) { return b.path == path; }) ||
           std::any_of(sprites_.begin(), sprites_.end(),
                       [&](const SpriteBinding& b) { return b.path == path; });
}

void AnimationClip::Changed() {
    // Computed afresh because a removal can shorten the clip. Curves ending at 1.0, sprites at 1.5
    // and an event at 2.0 give a length of 2.0; with nothing left it is 0.
    float length = 0.0f;
    for (const CurveBinding& binding : curves_) {
        length = std::max(length, binding.curve.endTime());
    }
    for (const SpriteBinding& binding : sprites_) {
        length = std::max(length, binding.keys.back().time);
    }
    for (const AnimationEvent& event : events_) {
        length = std::max(length, event.time);
    }
    length_ = length;
    ++version_;
}

}  // namespace engine
