/*
 * Swings a vector around its captured start value and lets the swing die out. Capture has to run
 * before Apply, which adds the offset to that start.
 */
#include "engine/tween/PunchTween.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine::detail {

PunchTween::PunchTween(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                       const Vector3& punch, float seconds, int vibrato, float elasticity)
    : get_(std::move(getter)),
      set_(std::move(setter)),
      punch_(punch),
      vibrato_(std::max(vibrato, 0)),
      elasticity_(Mathf::Clamp01(elasticity)) {
    duration = seconds;
    ease = Ease::Linear;
}

float PunchTween::Offset(float t, int vibrato, float elasticity) {
    if (t <= 0.0f || t >= 1.0f) {
        // Exactly zero at both ends, so the target finishes on its start value.
        return 0.0f;
    }
    // No vibrato: one push out and back.
    double cycles = vibrato > 0 ? vibrato : 0.5;
    double swing = std::sin(2.0 * 3.14159265358979323846 * cycles * t);
    // Elasticity scales only the backward swing; 0 removes it.
    if (swing < 0.0) {
        swing *= elasticity;
    }
    return static_cast<float>((1.0 - t) * swing);
}

void PunchTween::Capture() {
    start_ = get_();
}

void PunchTween::Apply(float eased, int) {
    set_(start_ + punch_ * Offset(eased, vibrato_, elasticity_));
}

}  // namespace engine::detail
