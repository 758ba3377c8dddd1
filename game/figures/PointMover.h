#pragma once
// Glides its object between two preset points. Each call starts a new glide without
// stopping one that runs; all running glides steer toward the latest target.
#include "engine/core/Behaviour.h"
#include "engine/coroutine/Coroutine.h"
#include "engine/math/Vector3.h"

namespace blockbox {

class PointMover : public engine::Behaviour {
public:
    static constexpr float snapDistance = 0.005f;

    void MoveToFirst();
    void MoveToSecond();

    engine::Vector3 firstPoint{0.0f, 0.0f, 0.0f};
    engine::Vector3 secondPoint{0.0f, -2.8f, 0.0f};
    engine::Vector3 target;
    float speed = 12.0f;

private:
    engine::Coroutine MoveRoutine();
};

}  // namespace blockbox
