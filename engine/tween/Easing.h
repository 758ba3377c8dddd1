#pragma once
// Ease curves as functions of progress.
#include "engine/tween/Ease.h"

namespace engine {

class Easing {
public:
    // The eased value of progress `t`, clamped to [0, 1]; exactly 0 at 0 and 1 at 1.
    // Back and Elastic leave [0, 1] in between.
    static float Evaluate(Ease ease, float t);
    // The ease's name as written in code ("OutQuad").
    static const char* Name(Ease ease);
};

}  // namespace engine
