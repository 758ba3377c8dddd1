#pragma once
// Settings for how the pointer hits the graphics of the canvas on the same object.
// Canvases take the pointer without one; a disabled one turns that off for its canvas.
#include "engine/core/Component.h"

namespace engine {

class GraphicRaycaster : public Component {
public:
    // World-space graphics seen from behind are not hit.
    bool ignoreReversedGraphics = true;
};

}  // namespace engine
