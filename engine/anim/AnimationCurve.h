#pragma once
// A float over time from keyframes. Each key says how the segment that leaves it is
// interpolated: Hermite (cubic, from the key's out-tangent and the next key's in-tangent,
// in value per second), Linear or Constant (holds the key's value up to the next key).
// Before the first key and after the last the curve holds the end values.
#include <initializer_list>
#include <vector>

namespace engine {

enum class KeyInterpolation { Hermite, Linear, Constant };

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
    KeyInterpolation interpolation = KeyInterpolation::Hermite;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time, float value) : time(time), value(value) {}
    constexpr Keyframe(float time, float value, float inTangent, float outTangent)
        : time(time), value(value), inTangent(inTangent), outTangent(outTangent) {}
    constexpr Keyframe(float time, float value, KeyInterpolation interpolation)
        : time(time), value(value), interpolation(interpolation) {}
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys in any order; they are sorted by time.
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line, a held value, and an S-curve with flat ends.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd,
                                    float valueEnd);
    // Keys joined by straight lines, or held until the next key (steps), from (time, value).
    static AnimationCurve Polyline(std::initializer_list<Keyframe> points);
    static AnimationCurve Steps(std::initializer_list<Keyframe> points);

    float Evaluate(float time) const;

    // Inserts a key (a key at the same time is replaced); returns its index.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    void RemoveKey(int index);
    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }
    bool empty() const { return keys_.empty(); }
    // The time of the first and the last key (0 when empty).
    float startTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
    float endTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

private:
    void Sort();

    std::vector<Keyframe> keys_;
};

}  // namespace engine
