/*
 * Decides whether a swipe went far enough in a wanted direction. ScanTouches gathers the end
 * points over several frames into the caller's variables, DirectionOfName turns a text into a
 * direction, and Passes compares the two; nothing is stored here.
 */
#include "game/sharing/GateSwipe.h"

#include <cmath>

#include "engine/input/Input.h"

#include "game/sharing/SharingNames.h"

namespace blockbox {

GateDirection GateSwipe::DirectionOfName(std::string_view name) {
    // Only the beginning has to match, so a name with extra characters after the literal still
    // gives its direction.
    auto is = [&](std::string_view literal) { return name.starts_with(literal); };
    if (is(SharingNames::directionDown)) {
        return GateDirection::Down;
    }
    if (is(SharingNames::directionLeft)) {
        return GateDirection::Left;
    }
    if (is(SharingNames::directionRight)) {
        return GateDirection::Right;
    }
    if (is(SharingNames::directionUp)) {
        return GateDirection::Up;
    }
    return GateDirection::None;
}

// Only the axis of the wanted direction is measured, so a slanted swipe can pass. With a width of
// 1000 the goal is 400: a move of 400 to the left fails and 401 passes.
bool GateSwipe::Passes(GateDirection direction, const engine::Vector3& start,
                       const engine::Vector3& end, int horizontalReference, int verticalReference) {
    float vertical = std::fabs(start.y - end.y);
    float horizontal = std::fabs(start.x - end.x);
    float verticalGoal = kShare * static_cast<float>(verticalReference);
    float horizontalGoal = kShare * static_cast<float>(horizontalReference);
    switch (direction) {
        case GateDirection::Down:
            return end.y < start.y && vertical > verticalGoal;
        case GateDirection::Up:
            return end.y > start.y && vertical > verticalGoal;
        case GateDirection::Left:
            return end.x < start.x && horizontal > horizontalGoal;
        case GateDirection::Right:
            return end.x > start.x && horizontal > horizontalGoal;
        case GateDirection::None:
            break;
    }
    return false;
}

// A point is written only in the frame where its touch begins or ends, so the caller must keep
// both variables between frames.
bool GateSwipe::ScanTouches(engine::Vector3& start, engine::Vector3& end) {
    bool ended = false;
    for (const auto& touch : engine::Input::touches()) {
        if (touch.phase == engine::TouchPhase::Began) {
            start = engine::Input::mousePosition();
        } else if (touch.phase == engine::TouchPhase::Ended) {
            end = engine::Input::mousePosition();
            ended = true;
        }
    }
    return ended;
}

}  // namespace blockbox
