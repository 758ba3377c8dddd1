#pragma once
// Which UI graphics lie under a screen point, topmost first: overlay canvases above
// world-space ones, higher sorting order first, then later in drawing order (and nearer,
// for world-space canvases). Only graphics with raycastTarget, inside their masks, on
// canvases whose groups block raycasts.
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class UIRaycaster {
public:
    static std::vector<RaycastResult> RaycastAll(const Vector2& screenPoint);
    // The topmost hit, or an invalid result.
    static RaycastResult RaycastTop(const Vector2& screenPoint);
};

}  // namespace engine
