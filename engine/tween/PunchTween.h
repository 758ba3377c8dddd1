#pragma once
// A kick away from the start value that springs back: the offset swings `vibrato` times
// over the duration, shrinking linearly to nothing, so it always ends on the start value.
// `elasticity` (0..1) is how far the swings go to the other side (0: never past the
// start, 1: as far as towards the punch). Engine side; see Tweens::PunchScale.
#include <functional>

#include "engine/math/Vector3.h"
#include "engine/tween/TweenCore.h"

namespace engine::detail {

class PunchTween final : public TweenCore {
public:
    PunchTween(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
               const Vector3& punch, float seconds, int vibrato, float elasticity);

    // The offset, as a multiple of the punch, at progress `t` in [0, 1].
    static float Offset(float t, int vibrato, float elasticity);

protected:
    void Capture() override;
    void Apply(float eased, int loop) override;

private:
    std::function<Vector3()> get_;
    std::function<void(Vector3)> set_;
    Vector3 punch_;
    Vector3 start_;
    int vibrato_;
    float elasticity_;
};

}  // namespace engine::detail
