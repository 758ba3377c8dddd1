#pragma once
// Draws laid-out text straight into the current GL pixel space (legacy GUI text and
// immediate-mode labels), glyphs rasterised at the density it lands on and snapped to
// whole pixels when upright.
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class OverlayText {
public:
    // `boxToScreen` maps box space (x right, y down from the box's top-left) to screen
    // pixels (origin bottom-left).
    static void Draw(const TextLayoutResult& layout, const Matrix4x4& boxToScreen,
                     const Color& color);
};

}  // namespace engine
