#pragma once
// A figure that walks in straight runs toward random points of an area whose size the
// scale of a reference object sets, moving its marker to each new goal.
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace blockbox {

class WanderingFigure : public engine::Behaviour {
public:
    static constexpr float runLength = 20.0f;
    static constexpr float clockStep = 0.04f;

    void Start() override;
    void Update() override { Wander(); }
    void Wander();

    engine::Vector3 startPoint;
    engine::Vector3 targetPoint;
    float clock = 0.0f;
    engine::Ref<engine::GameObject> marker;
    engine::Ref<engine::GameObject> scaleReference;

private:
    engine::Vector3 AreaScale() const;
    engine::Vector3 Scaled(const engine::Vector3& position) const;
    void NewTarget();
};

}  // namespace blockbox
