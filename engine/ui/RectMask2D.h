#pragma once
// Clips the graphics below it to its rectangle (drawing and pointer hits). Axis-aligned
// on screen; a rotated mask clips to its screen-space bounding box.
#include "engine/core/Component.h"
#include "engine/math/Vector4.h"

namespace engine {

class RectMask2D final : public Component {
public:
    void OnAttached() override;
    // Extra margins inside the rectangle: left, bottom, right, top.
    Vector4 padding = Vector4::zero();
};

}  // namespace engine
