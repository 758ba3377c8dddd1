/*
 * Maps linear progress to eased progress. Evaluate settles both ends itself and passes only values
 * strictly between 0 and 1 to Shape, which picks the formula. The formulas depend on that: some do
 * not quite reach 0 or 1, and the Circ ones would take the root of a negative number outside the
 * range. Many Out curves are their In curve turned around, 1 - in(1 - t), and most InOut curves
 * are built from the In curve by InOut.
 */
#include "engine/tween/Easing.h"

#include <cmath>
#include <iterator>

namespace engine {
namespace {

constexpr double kPi = 3.14159265358979323846;
// How far Back eases overshoot (about 10 %).
constexpr double kBack = 1.70158;
// InOut halves the curve's height, so a larger factor is needed to keep the overshoot near 10 %.
constexpr double kBackInOut = kBack * 1.525;
// One elastic wobble per third of the duration.
constexpr double kElastic = 2.0 * kPi / 3.0;

// Four parabolas of the same steepness, each shifted to its own lowest point. They meet at the
// value 1, where the bounces hit: at t = 1 / d the first gives n / (d * d) = 1, and the second
// starts there with 0.25 + 0.75.
double OutBounce(double t) {
    constexpr double n = 7.5625;
    constexpr double d = 2.75;
    if (t < 1.0 / d) {
        return n * t * t;
    }
    if (t < 2.0 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

// Mirrors an In curve into the matching InOut one.
template <class In>
double InOut(double t, In in) {
    // The first half is the In curve at half size, the second the same turned around. With a
    // square, 0.25 gives 0.5 * 0.5 / 2 = 0.125 and 0.75 gives 1 - 0.125 = 0.875.
    return t < 0.5 ? in(2.0 * t) / 2.0 : 1.0 - in(2.0 - 2.0 * t) / 2.0;
}

double Power(double t, int power) {
    return std::pow(t, power);
}

double Shape(Ease ease, double t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0 - std::cos(t * kPi / 2.0);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0) / 2.0;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            // The same as 1 - (1 - t) * (1 - t), multiplied out.
            return t * (2.0 - t);
        case Ease::InOutQuad:
            return InOut(t, [](double x) { return x * x; });
        case Ease::InCubic:
            return Power(t, 3);
        case Ease::OutCubic:
            return 1.0 - Power(1.0 - t, 3);
        case Ease::InOutCubic:
            return InOut(t, [](double x) { return Power(x, 3); });
        case Ease::InQuart:
            return Power(t, 4);
        case Ease::OutQuart:
            return 1.0 - Power(1.0 - t, 4);
        case Ease::InOutQuart:
            return InOut(t, [](double x) { return Power(x, 4); });
        case Ease::InQuint:
            return Power(t, 5);
        case Ease::OutQuint:
            return 1.0 - Power(1.0 - t, 5);
        case Ease::InOutQuint:
            return InOut(t, [](double x) { return Power(x, 5); });
        case Ease::InExpo:
            // At t = 0 this would be 2^-10, about 0.001, not 0; Evaluate returns the exact end
            // value instead.
            return std::pow(2.0, 10.0 * t - 10.0);
        case Ease::OutExpo:
            return 1.0 - std::pow(2.0, -10.0 * t);
        case Ease::InOutExpo:
            return InOut(t, [](double x) { return std::pow(2.0, 10.0 * x - 10.0); });
        case Ease::InCirc:
            return 1.0 - std::sqrt(1.0 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0 - (t - 1.0) * (t - 1.0));
        case Ease::InOutCirc:
            return InOut(t, [](double x) { return 1.0 - std::sqrt(1.0 - x * x); });
        case Ease::InBack:
            return (kBack + 1.0) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            double u = t - 1.0;
            // InBack turned around: u is negative, so the cubic term changes sign and the curve
            // rises above 1 before settling.
            return 1.0 + (kBack + 1.0) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack:
            return InOut(
                t, [](double x) { return (kBackInOut + 1.0) * x * x * x - kBackInOut * x * x; });
        case Ease::InElastic:
            // The offset 10.75 puts the sine at -1 when t = 1, so the curve ends on 1 while the
            // power of two shrinks the swings towards the start.
            return -std::pow(2.0, 10.0 * t - 10.0) * std::sin((t * 10.0 - 10.75) * kElastic);
        case Ease::OutElastic:
            return std::pow(2.0, -10.0 * t) * std::sin((t * 10.0 - 0.75) * kElastic) + 1.0;
        case Ease::InOutElastic:
            return InOut(t, [](double x) {
                return -std::pow(2.0, 10.0 * x - 10.0) * std::sin((x * 10.0 - 10.75) * kElastic);
            });
        case Ease::InBounce:
            return 1.0 - OutBounce(1.0 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOut(t, [](double x) { return 1.0 - OutBounce(1.0 - x); });
    }
    // Reached only for a value outside the enum, which then behaves as Linear.
    return t;
}

}  // namespace

float Easing::Evaluate(Ease ease, float t) {
    // Written as a negation so that NaN also gives 0.
    if (!(t > 0.0f)) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    return static_cast<float>(Shape(ease, t));
}

const char* Easing::Name(Ease ease) {
    // Indexed by the enum's value, so the order must match Ease exactly; a new ease needs its name
    // at the same place.
    static const char* const names[] = {
        "Linear",      "InSine",    "OutSine",    "InOutSine",    "InQuad",   "OutQuad",
        "InOutQuad",   "InCubic",   "OutCubic",   "InOutCubic",   "InQuart",  "OutQuart",
        "InOutQuart",  "InQuint",   "OutQuint",   "InOutQuint",   "InExpo",   "OutExpo",
        "InOutExpo",   "InCirc",    "OutCirc",    "InOutCirc",    "InBack",   "OutBack",
        "InOutBack",   "InElastic", "OutElastic", "InOutElastic", "InBounce", "OutBounce",
        "InOutBounce",
    };
    int index = static_cast<int>(ease);
    return index >= 0 && index < static_cast<int>(std::size(names)) ? names[index] : "?";
}

}  // namespace engine
