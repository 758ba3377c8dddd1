/*
 * Walks a figure along straight runs, one after another. Start finds the marker and the reference
 * object, and NewTarget then draws a goal and puts the marker on it. Each Update calls Wander,
 * which places the figure at startPoint plus clock units toward the goal, so clock is a distance
 * covered, not a time. Once clock passes runLength the next run begins, whether or not the goal
 * was reached.
 */
#include "game/figures/WanderingFigure.h"

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "game/figures/FigureNames.h"

using namespace engine;

namespace blockbox {

Vector3 WanderingFigure::AreaScale() const {
    return scaleReference ? scaleReference->transformPtr()->localScale() : Vector3::one();
}

Vector3 WanderingFigure::Scaled(const Vector3& position) const {
    const Vector3 scale = AreaScale();
    return {position.x * scale.x, position.y, position.z * scale.z};
}

void WanderingFigure::NewTarget() {
    const Vector3 scale = AreaScale();
    const int r1 = Random::Range(-10, 10);
    const int r2 = Random::Range(-10, 10);
    // Only x and z are drawn, so targetPoint keeps the y that Start copied from startPoint.
    targetPoint.x = scale.x * static_cast<float>(r1);
    targetPoint.z = scale.z * static_cast<float>(r2);
    if (marker) {
        marker->transformPtr()->SetPosition(targetPoint);
    }
}

void WanderingFigure::Start() {
    if (Transform* parent = transform()->parentPtr()) {
        if (Ref<Transform> found = parent->Find(FigureNames::markerName)) {
            marker = Ref<GameObject>(found->gameObjectPtr());
        }
    }
    // Must come before Scaled and NewTarget, which both read the scale through this reference;
    // without it they use a scale of one.
    scaleReference = GameObject::FindWithTag(FigureNames::wanderAreaTag);
    clock = 0.0f;
    startPoint = Scaled(transform()->position());
    targetPoint = startPoint;
    NewTarget();
}

void WanderingFigure::Wander() {
    if (clock > runLength) {
        startPoint = Scaled(transform()->position());
        NewTarget();
        clock = 0.0f;
        return;
    }
    // The step grows with the area's z scale: at 1 a run of 20 takes about 500 updates of 0.04, at
    // 2 about 250.
    clock += clockStep * AreaScale().z;
    const Vector3 toward = marker ? marker->transformPtr()->position() : targetPoint;
    transform()->SetPosition(startPoint + (toward - startPoint).normalized() * clock);
    transform()->LookAt(targetPoint);
}

}  // namespace blockbox
