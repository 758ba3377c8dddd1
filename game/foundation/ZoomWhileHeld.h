#pragma once
// While the pointer is held on the button, the board camera's size grows by `step` each
// frame (a negative step zooms in), kept within 2 to 20.
#include "engine/core/Behaviour.h"
#include "engine/render/Camera.h"

namespace blockbox {

class ZoomWhileHeld : public engine::Behaviour {
public:
    static constexpr float minimumSize = 2.0f;
    static constexpr float maximumSize = 20.0f;

    void Start() override;
    void Update() override;
    // One held frame's change of a size.
    static float NextSize(float size, double step);

    engine::Ref<engine::Camera> boardCamera;
    double step = 0.005;
};

}  // namespace blockbox
