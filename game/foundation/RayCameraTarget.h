#pragma once
// The board control that casts its piece test through a camera which the picture view
// swaps: the board's drag-turn implements it on the manager object, so the foundation's
// panel controller can hand it the view camera without knowing the board.
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

namespace blockbox {

class RayCameraTarget {
public:
    virtual ~RayCameraTarget() = default;
    virtual void SetRayCamera(const engine::Ref<engine::Camera>& camera) = 0;
};

}  // namespace blockbox
