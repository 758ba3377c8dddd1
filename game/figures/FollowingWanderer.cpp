/*
 * Moves an object in straight runs, one fixed step per Step call. Start and each arrival record
 * the start point, and AimAhead then puts the target and the marker runLength beyond it; later
 * calls place the object on that line by the clock until it comes close to the marker.
 */
#include "game/figures/FollowingWanderer.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/figures/FigureNames.h"

using namespace engine;

namespace blockbox {

Vector3 FollowingWanderer::MarkerPosition() const {
    return marker ? marker->transformPtr()->position() : targetPoint;
}

void FollowingWanderer::PlaceMarker(const Vector3& at) {
    if (marker) {
        marker->transformPtr()->SetPosition(at);
    }
}

// Needs startPoint set first. Only the direction to the marker counts, not its distance: from (0,
// 0, 0) with the marker at (3, 0, 4), d is (0.6, 0, 0.8) and the target becomes (12, 0, 16).
void FollowingWanderer::AimAhead() {
    const Vector3 d = (MarkerPosition() - startPoint).normalized();
    targetPoint = startPoint + d * runLength;
    PlaceMarker(targetPoint);
}

void FollowingWanderer::Start() {
    arrived = false;
    clock = 0.0f;
    startPoint = transform()->position();
    AimAhead();
}

void FollowingWanderer::Step() {
    // An arrival noted by one call is handled by the next, which only re-aims and returns without
    // moving.
    if (arrived) {
        Debug::Log(FigureNames::wandererArrivedMessage);
        startPoint = transform()->position();
        const int r1 = Random::Range(-10, 10);
        const int r2 = Random::Range(-10, 10);
        PlaceMarker(Vector3(static_cast<float>(r1), targetPoint.y, static_cast<float>(r2)));
        AimAhead();
        clock = 0.0f;
        arrived = false;
        return;
    }
    clock += clockStep;
    const Vector3 d = (MarkerPosition() - startPoint).normalized();
    nextPoint = startPoint + d * clock;
    RaycastHit hit;
    const bool blocked = Physics::Raycast(transform()->position(), d, hit, obstacleRay) &&
                         hit.collider &&
                         hit.collider->gameObjectPtr()->name != FigureNames::markerName;
    if (blocked) {
        Debug::Log(FigureNames::wandererBlockedMessage);
    } else {
        transform()->SetPosition(nextPoint);
    }
    transform()->LookAt(targetPoint);
    if (Vector3::Distance(MarkerPosition(), transform()->position()) < arrivalDistance) {
        arrived = true;
    }
}

}  // namespace blockbox
