#pragma once
// The swipe test both grown-up gates share: a direction and a swipe's start and end
// points pass when the end lies that way and the distance exceeds 40% of the reference
// length (strictly). Each gate says which screen side is the reference for which axis.
#include <string_view>

#include "engine/math/Vector3.h"

namespace blockbox {

enum class GateDirection { None, Down, Left, Right, Up };

class GateSwipe {
public:
    GateSwipe() = delete;

    static constexpr float kShare = 0.4f;

    // The direction of a direction literal, or of the first characters of an arrow's name.
    static GateDirection DirectionOfName(std::string_view name);
    // `verticalReference` for up and down, `horizontalReference` for left and right.
    static bool Passes(GateDirection direction, const engine::Vector3& start,
                       const engine::Vector3& end, int horizontalReference, int verticalReference);
    // One frame's scan of the touches (call it with exactly two down): a touch that began
    // puts the pointer position in `start`, one that ended in `end`. Returns whether one
    // ended.
    static bool ScanTouches(engine::Vector3& start, engine::Vector3& end);
};

}  // namespace blockbox
