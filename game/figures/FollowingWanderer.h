#pragma once
// A figure that walks toward its marker, which it keeps 20 units ahead of each run's start,
// stops in front of obstacles (the marker itself does not block) and, on arriving, sends
// the marker to a new random spot.
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace blockbox {

class FollowingWanderer : public engine::Behaviour {
public:
    static constexpr float runLength = 20.0f;
    static constexpr float clockStep = 0.04f;
    static constexpr float obstacleRay = 1.0f;
    static constexpr float arrivalDistance = 0.6f;

    void Start() override;
    void Update() override { Step(); }
    void Step();

    engine::Vector3 startPoint;
    engine::Vector3 targetPoint;
    engine::Vector3 nextPoint;
    float clock = 0.0f;
    engine::Ref<engine::GameObject> marker;
    bool arrived = false;

private:
    engine::Vector3 MarkerPosition() const;
    void PlaceMarker(const engine::Vector3& at);
    void AimAhead();
};

}  // namespace blockbox
