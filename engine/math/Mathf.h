/*
 * Supplies stateless scalar functions on which the colour and matrix code builds. The later ones
 * are layered on the earlier: Repeat wraps a value, DeltaAngle uses it to find the short way round
 * a circle, and LerpAngle and MoveTowardsAngle follow that difference. SmoothDamp needs memory
 * between calls, which the caller keeps in the velocity it passes by reference.
 */
#pragma once
// Scalar helpers with the engine's conventions: degrees for angles, clamped Lerp,
// Round halving to even, Sign(0) == 1.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace engine {

struct Mathf {
    static constexpr float PI = 3.14159274f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
    static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
    static constexpr float Rad2Deg = 1.0f / Deg2Rad;
    // The smallest positive (denormal) float; the build must not flush denormals.
    static constexpr float Epsilon = 1.401298e-45f;

    // The trigonometric wrappers work in radians, as std does; multiply degrees by Deg2Rad first.
    static float Sin(float f) { return std::sin(f); }
    static float Cos(float f) { return std::cos(f); }
    static float Tan(float f) { return std::tan(f); }
    static float Asin(float f) { return std::asin(f); }
    static float Acos(float f) { return std::acos(f); }
    static float Atan(float f) { return std::atan(f); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static float Sqrt(float f) { return std::sqrt(f); }
    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Exp(float f) { return std::exp(f); }
    static float Log(float f) { return std::log(f); }
    static float Log(float f, float base) { return std::log(f) / std::log(base); }
    static float Log10(float f) { return std::log10(f); }

    static float Abs(float f) { return std::fabs(f); }
    static int Abs(int v) { return v < 0 ? -v : v; }
    static float Min(float a, float b) { return a < b ? a : b; }
    static int Min(int a, int b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static int Max(int a, int b) { return a > b ? a : b; }
    // Of several values: Mathf::Max({a, b, c}). An empty list gives 0.
    static float Min(std::initializer_list<float> values) {
        return values.size() == 0 ? 0.0f : std::min(values);
    }
    static float Max(std::initializer_list<float> values) {
        return values.size() == 0 ? 0.0f : std::max(values);
    }
    // 0 counts as positive.
    static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    static float Ceil(float f) { return std::ceil(f); }
    static float Floor(float f) { return std::floor(f); }
    static int CeilToInt(float f) { return static_cast<int>(std::ceil(f)); }
    static int FloorToInt(float f) { return static_cast<int>(std::floor(f)); }
    // Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
    static float Round(float f) {
        // In double the distance to the floor is exact, so the tie test is exact.
        double value = f;
        // Flooring goes downwards for negatives too: -2.5 has lower -3 and fraction 0.5, and as -3
        // is odd the result is -2.
        double lower = std::floor(value);
        double fraction = value - lower;
        double result = lower;
        if (fraction > 0.5) {
            result = lower + 1.0;
        } else if (fraction == 0.5) {
            result = std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
        }
        // Restores the sign of a zero result, so -0.3 rounds to -0.0.
        return std::copysign(static_cast<float>(result), f);
    }
    static int RoundToInt(float f) { return static_cast<int>(Round(f)); }

    // Expects min <= max. NaN fails both comparisons and is returned unchanged.
    static float Clamp(float value, float min, float max) {
        if (value < min) {
            return min;
        }
        if (value > max) {
            return max;
        }
        return value;
    }
    static int Clamp(int value, int min, int max) {
        if (value < min) {
            return min;
        }
        if (value > max) {
            return max;
        }
        return value;
    }
    static float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    static bool Approximately(float a, float b) {
        // The tolerance is a millionth of the larger magnitude. The Epsilon term keeps it above
        // zero, otherwise comparing 0 with 0 would fail the strict less-than.
        return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
    }

    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where value lies between a and b, in [0, 1]; 0 when a == b.
    static float InverseLerp(float a, float b, float value) {
        if (a == b) {
            return 0.0f;
        }
        return Clamp01((value - a) / (b - a));
    }
    static float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        // The cubic 3t² - 2t³ is flat at both ends, so motion starts and stops gently; t of 0.25
        // becomes 0.15625.
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    // Wraps t into [0, length).
    static float Repeat(float t, float length) {
        // Using floor rather than truncation makes negatives wrap upwards: Repeat(-1, 3) is 2. The
        // clamp absorbs rounding error at the edges.
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    // Goes 0 -> length -> 0 as t grows.
    static float PingPong(float t, float length) {
        // One full cycle is there and back, hence twice the length. PingPong(5, 3) leaves t at 5
        // and returns 3 - 2 = 1.
        t = Repeat(t, length * 2.0f);
        return length - Abs(t - length);
    }
    // Shortest signed difference between two angles in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.0f);
        // Above half a turn the other way is shorter: from 10 to 350 the wrapped difference is
        // 340, which becomes -20.
        if (delta > 180.0f) {
            delta -= 360.0f;
        }
        return delta;
    }
    // The result is not wrapped: going from 350 to 10 with t at 1 gives 370.
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
    static float MoveTowards(float current, float target, float maxDelta) {
        // Landing on the target when it is within reach prevents overshoot. A negative maxDelta
        // moves away from the target.
        if (Abs(target - current) <= maxDelta) {
            return target;
        }
        return current + Sign(target - current) * maxDelta;
    }
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        float delta = DeltaAngle(current, target);
        if (-maxDelta < delta && delta < maxDelta) {
            return target;
        }
        // Aims at current + delta rather than target, so the step takes the short way. From 350 to
        // 10 with a step of 15 the result is 365, unwrapped.
        return MoveTowards(current, current + delta, maxDelta);
    }
    // Critically damped spring towards target. deltaTime is explicit because this library
    // knows no clock: pass Time::deltaTime().
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
        // With no time elapsed, the position and the stored velocity both stay as they were.
        if (deltaTime <= 0.0f) {
            return current;
        }
        // The lower bound keeps omega finite when smoothTime is zero or negative.
        smoothTime = Max(0.0001f, smoothTime);
        float omega = 2.0f / smoothTime;
        float x = omega * deltaTime;
        // A rational approximation of exp(-x) that stays between 0 and 1 for positive x, so long
        // frames remain stable.
        float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        float originalTarget = target;
        float maxChange = maxSpeed * smoothTime;
        // Limiting the distance the spring sees is what limits its speed; target is then moved to
        // match the shortened distance.
        float change = Clamp(current - target, -maxChange, maxChange);
        target = current - change;
        float temp = (currentVelocity + omega * change) * deltaTime;
        currentVelocity = (currentVelocity - omega * temp) * decay;
        float result = target + (change + temp) * decay;
        // Never overshoot the original target.
        if ((originalTarget - current > 0.0f) == (result > originalTarget)) {
            result = originalTarget;
            currentVelocity = 0.0f;
        }
        return result;
    }

    // Subtracting 1 flips the lowest set bit and those below it, so a single-bit value leaves
    // nothing: 8 & 7 is 0, but 6 & 5 is 4.
    static bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }
    static int NextPowerOfTwo(int value) {
        int power = 1;
        // Stops at 2^30, the largest power an int holds, since another shift would overflow.
        // Values of 1 or less give 1.
        while (power < value && power < (1 << 30)) {
            power <<= 1;
        }
        return power;
    }
    static int ClosestPowerOfTwo(int value) {
        int upper = NextPowerOfTwo(value);
        int lower = upper >> 1;
        if (lower == 0) {
            return upper;
        }
        // A tie goes up: 6 is 2 away from both 4 and 8 and gives 8, while 5 gives 4.
        return (value - lower) < (upper - value) ? lower : upper;
    }
};

}  // namespace engine
