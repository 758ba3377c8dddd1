#pragma once
// Touches reach pieces as mouse messages picked through the main camera, while the board
// finds its camera by the board-camera tag. The twin is a camera that draws nothing, kept
// on a child of the board camera with the main-camera tag and the board camera's
// projection, so both see the same rays.
#include "engine/core/Behaviour.h"

namespace blockbox {

class BoardCameraTwin : public engine::Behaviour {
public:
    void Awake() override;
    void LateUpdate() override;

private:
    void CopyProjection();
};

}  // namespace blockbox
