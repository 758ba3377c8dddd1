#pragma once
// Helpers that change GUI::matrix around a point, and conversions between GUI space
// (top-left origin, y down, through GUI::matrix) and the screen (bottom-left, y up).
#include "engine/math/Vector2.h"

namespace engine {

class GUIUtility {
public:
    // Turns what is drawn next by `angle` degrees clockwise on screen around `pivot`
    // (GUI space).
    static void RotateAroundPivot(float angle, const Vector2& pivot);
    static void ScaleAroundPivot(const Vector2& scale, const Vector2& pivot);
    // GUI point (before the matrix) to screen pixels, and back.
    static Vector2 GUIToScreenPoint(const Vector2& guiPoint);
    static Vector2 ScreenToGUIPoint(const Vector2& screenPoint);
};

}  // namespace engine
