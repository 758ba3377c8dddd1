/*
 * Start fixes the square and its pivot once, Update advances the angle, and OnGUI draws from both;
 * a screen resized later needs another Layout call.
 */
#include "game/foundation/LoadingSpinner.h"

#include "engine/core/Screen.h"
#include "engine/ui/GUI.h"
#include "engine/ui/GUIUtility.h"

namespace blockbox {

using engine::Vector2;

void LoadingSpinner::Start() {
    Layout();
}

void LoadingSpinner::Update() {
    Turn();
}

void LoadingSpinner::OnGUI() {
    if (!texture) {
        return;
    }
    engine::Matrix4x4 saved = engine::GUI::matrix;
    engine::GUIUtility::RotateAroundPivot(angle, pivot);
    engine::GUI::DrawTexture(rect, texture);
    // The GUI matrix is shared state, so without this later drawing would turn as well.
    engine::GUI::matrix = saved;
}

void LoadingSpinner::Layout() {
    size = Vector2(drawnSize, drawnSize);
    centre = Vector2(static_cast<float>(engine::Screen::width() / 2),
                     static_cast<float>(engine::Screen::height() / 2));
    rect = engine::Rect(centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y);
    pivot = rect.center();
}

void LoadingSpinner::Turn() {
    angle += stepDegrees;
    if (angle > 360.0f) {
        // 360 itself is kept: from 0, 240 steps reach it, and the next gives 361.5, which becomes
        // 0.
        angle = 0.0f;
    }
}

}  // namespace blockbox
