/*
 * Builds keyframe curves and evaluates them at a time. The factories differ in the tangents and
 * interpolation modes they put on the keys; Evaluate finds the two keys around the time and blends
 * them by the left key's mode. That search needs keys_ in time order, so the constructors sort and
 * AddKey inserts at the right place.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : keys_(keys) {
    Sort();
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    Sort();
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd,
                                      float valueEnd) {
    // Equal times would divide by zero below, so a single key with the start value is returned.
    if (timeStart == timeEnd) {
        return AnimationCurve({Keyframe(timeStart, valueStart)});
    }
    // With both inner tangents equal to the slope, the cubic becomes a straight line: from (0, 0)
    // to (2, 4) the slope is 2, and time 1 gives 0.5 + 2 - 0.5 = 2.
    float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve(
        {Keyframe(timeStart, valueStart, 0.0f, slope), Keyframe(timeEnd, valueEnd, slope, 0.0f)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve({Keyframe(timeStart, value, KeyInterpolation::Constant),
                           Keyframe(timeEnd, value, KeyInterpolation::Constant)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd,
                                         float valueEnd) {
    if (timeStart == timeEnd) {
        return AnimationCurve({Keyframe(timeStart, valueStart)});
    }
    // Flat tangents leave only the value weights: from 0 to 1, a quarter of the way gives 0.15625,
    // not 0.25.
    return AnimationCurve(
        {Keyframe(timeStart, valueStart, 0.0f, 0.0f), Keyframe(timeEnd, valueEnd, 0.0f, 0.0f)});
}

AnimationCurve AnimationCurve::Polyline(std::initializer_list<Keyframe> points) {
    std::vector<Keyframe> keys(points);
    for (Keyframe& key : keys) {
        key.interpolation = KeyInterpolation::Linear;
    }
    return AnimationCurve(std::move(keys));
}

AnimationCurve AnimationCurve::Steps(std::initializer_list<Keyframe> points) {
    std::vector<Keyframe> keys(points);
    for (Keyframe& key : keys) {
        key.interpolation = KeyInterpolation::Constant;
    }
    return AnimationCurve(std::move(keys));
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) {
        return 0.0f;
    }
    if (time <= keys_.front().time) {
        return keys_.front().value;
    }
    if (time >= keys_.back().time) {
        return keys_.back().value;
    }
    // The first key after `time`; the segment runs from the one before it.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& key) { return t < key.time; });
    // The early returns above guarantee that next is neither begin() nor end(), so next - 1 is
    // valid. Among inner keys with equal times the last becomes the left one, so the curve jumps
    // there.
    const Keyframe& right = *next;
    const Keyframe& left = *(next - 1);
    float span = right.time - left.time;
    if (span <= 0.0f) {
        return right.value;
    }
    float t = (time - left.time) / span;
    switch (left.interpolation) {
        case KeyInterpolation::Constant:
            return left.value;
        case KeyInterpolation::Linear:
            return left.value + (right.value - left.value) * t;
        case KeyInterpolation::Hermite:
            break;
    }
    // An infinite tangent means a step, as an authoring shortcut.
    if (std::isinf(left.outTangent) || std::isinf(right.inTangent)) {
        // Kept out of the cubic, where infinity times a zero weight would be NaN.
        return left.value;
    }
    // Tangents are in value per second while t covers the segment from 0 to 1, so span scales
    // them.
    float t2 = t * t;
    float t3 = t2 * t;
    float h00 = 2.0f * t3 - 3.0f * t2 + 1.0f;
    float h10 = t3 - 2.0f * t2 + t;
    float h01 = -2.0f * t3 + 3.0f * t2;
    float h11 = t3 - t2;
    return h00 * left.value + h10 * span * left.outTangent + h01 * right.value +
           h11 * span * right.inTangent;
}

int AnimationCurve::AddKey(const Keyframe& key) {
    auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    // The match is exact, and the whole key is replaced, tangents and mode included. Adding 1.5 to
    // keys at 0, 1 and 2 inserts at index 2.
    if (at != keys_.end() && at->time == key.time) {
        *at = key;
    } else {
        at = keys_.insert(at, key);
    }
    return static_cast<int>(at - keys_.begin());
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= length()) {
        throw std::out_of_range("AnimationCurve::RemoveKey: no key " + std::to_string(index) +
                                " in a curve of " + std::to_string(length()));
    }
    keys_.erase(keys_.begin() + index);
}

void AnimationCurve::Sort() {
    // Stable, so keys sharing a time stay in the given order, which decides the value after a
    // jump.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

}  // namespace engine
