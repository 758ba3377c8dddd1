/*
 * Sets the target and starts a coroutine that steps toward it once a frame, then lands on it
 * exactly.
 */
#include "game/figures/PointMover.h"

#include "engine/core/Transform.h"
#include "engine/time/Time.h"

using namespace engine;

namespace blockbox {

void PointMover::MoveToFirst() {
    target = firstPoint;
    StartCoroutine(MoveRoutine());
}

void PointMover::MoveToSecond() {
    target = secondPoint;
    StartCoroutine(MoveRoutine());
}

Coroutine PointMover::MoveRoutine() {
    while (Vector3::Distance(transform()->position(), target) > snapDistance) {
        // At speed 12 a 0.02 s frame moves 0.24 units; MoveTowards does not pass the target.
        transform()->SetPosition(
            Vector3::MoveTowards(transform()->position(), target, speed * Time::deltaTime()));
        co_yield nullptr;
    }
    transform()->SetPosition(target);
}

}  // namespace blockbox
