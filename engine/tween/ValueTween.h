#pragma once
// A tween of one value through a getter and a setter: float, Vector2, Vector3 or Color
// (anything with + , - and * float). Engine side; the Tweens factory makes them.
#include <functional>
#include <utility>

#include "engine/tween/TweenCore.h"

namespace engine::detail {

template <class T>
class ValueTween final : public TweenCore {
public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end, float seconds)
        : get_(std::move(getter)), set_(std::move(setter)), end_(end) {
        duration = seconds;
    }

protected:
    void Capture() override {
        start_ = get_();
        change_ = relative ? end_ : end_ - start_;
    }
    void Apply(float eased, int loop) override {
        T base = start_;
        if (loopType == LoopType::Incremental) {
            base = start_ + change_ * static_cast<float>(loop);
        }
        set_(base + change_ * eased);
    }

private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    T end_;
    T start_{};
    T change_{};
};

}  // namespace engine::detail
