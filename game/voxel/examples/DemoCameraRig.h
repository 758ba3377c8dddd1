#pragma once
// A follow camera with two views of its target, front and corner, each held within its
// own box; the space key switches views and the zoom axis changes the orthographic size.
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace blockbox {

class DemoCameraRig : public engine::Behaviour {
public:
    static constexpr float follow = 0.1f;
    static constexpr float zoomStep = 0.5f;

    void Update() override;

    engine::Ref<engine::Transform> followTarget;
    int viewMode = 0;
    engine::Vector3 frontOffset;
    engine::Vector3 cornerOffset;
    engine::Vector3 frontMin;
    engine::Vector3 frontMax;
    engine::Vector3 cornerMin;
    engine::Vector3 cornerMax;
};

}  // namespace blockbox
