#pragma once
// The build screen's gesture set-up for the orbit camera: while two fingers are down the
// camera's pointer objects follow them and pinch-zoom; a turn of the scroll wheel zooms.
// It clears only the camera flags it set itself (the tutorial sets its own). Put it on the
// camera's object before the camera component, so the pointers are placed first.
#include "engine/core/Behaviour.h"
#include "game/voxel/maker/ModelOrbitCamera.h"

namespace blockbox {

class OrbitGestures : public engine::Behaviour {
public:
    void Update() override;

    static constexpr float settleSeconds = 0.6f;

    engine::Ref<ModelOrbitCamera> orbitCamera;

private:
    bool pinching_ = false;
    bool settling_ = false;
    float settle_ = 0.0f;
};

}  // namespace blockbox
