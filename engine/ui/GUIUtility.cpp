/*
 * Composes pivot transforms onto GUI::matrix and converts points with the same matrix that drawing
 * uses, so results depend on its value at the time of the call.
 */
#include "engine/ui/GUIUtility.h"

#include "engine/math/Quaternion.h"
#include "engine/ui/GUI.h"

namespace engine {

void GUIUtility::RotateAroundPivot(float angle, const Vector2& pivot) {
    Vector3 at(pivot.x, pivot.y, 0.0f);
    GUI::matrix = Matrix4x4::TRS(at, Quaternion::Euler(0.0f, 0.0f, angle), Vector3::one()) *
                  Matrix4x4::Translate(-at) * GUI::matrix;
}

void GUIUtility::ScaleAroundPivot(const Vector2& scale, const Vector2& pivot) {
    Vector3 at(pivot.x, pivot.y, 0.0f);
    // The new scale applies after the existing matrix, so the pivot is in already transformed
    // space. From identity, scale 2 around x = 100 moves x = 110 to 120.
    GUI::matrix = Matrix4x4::TRS(at, Quaternion::identity(), Vector3(scale.x, scale.y, 1.0f)) *
                  Matrix4x4::Translate(-at) * GUI::matrix;
}

Vector2 GUIUtility::GUIToScreenPoint(const Vector2& guiPoint) {
    Vector3 screen = GUI::GUIToScreenMatrix().MultiplyPoint3x4({guiPoint.x, guiPoint.y, 0.0f});
    return {screen.x, screen.y};
}

Vector2 GUIUtility::ScreenToGUIPoint(const Vector2& screenPoint) {
    Vector3 gui =
        GUI::GUIToScreenMatrix().inverse().MultiplyPoint3x4({screenPoint.x, screenPoint.y, 0.0f});
    return {gui.x, gui.y};
}

}  // namespace engine
