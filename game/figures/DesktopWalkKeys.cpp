/*
 * Polls the walk axes and the space key every frame and passes them on to InputRegistry. Three
 * flags remember what the keys last wrote, so Update can tell a release from idle keys and
 * OnDisable can undo whatever is still held.
 */
#include "game/figures/DesktopWalkKeys.h"

#include "engine/input/Input.h"
#include "game/figures/FigureNames.h"
#include "game/figures/InputRegistry.h"

using namespace engine;

namespace blockbox {

void DesktopWalkKeys::Feed(const char* axis, float value, bool& fed) {
    if (value != 0.0f) {
        InputRegistry::SetAxisValue(axis, value);
        // Marks the axis as moved by the keys; the zero is then written once on release, and later
        // zero readings leave the axis alone.
        fed = true;
    } else if (fed) {
        InputRegistry::SetAxisValue(axis, 0.0f);
        fed = false;
    }
}

void DesktopWalkKeys::Update() {
    Feed(FigureNames::horizontalInputName, Input::GetAxisRaw(FigureNames::horizontalInputName),
         horizontalFed_);
    Feed(FigureNames::verticalInputName, Input::GetAxisRaw(FigureNames::verticalInputName),
         verticalFed_);
    const bool jump = Input::GetKey(KeyCode::Space);
    if (jump && !jumpHeld_) {
        InputRegistry::PressButton(FigureNames::jumpInputName);
    } else if (!jump && jumpHeld_) {
        InputRegistry::ReleaseButton(FigureNames::jumpInputName);
    }
    jumpHeld_ = jump;
}

void DesktopWalkKeys::OnDisable() {
    Feed(FigureNames::horizontalInputName, 0.0f, horizontalFed_);
    Feed(FigureNames::verticalInputName, 0.0f, verticalFed_);
    // Update no longer runs once disabled, so a space key still down has to be released here.
    if (jumpHeld_) {
        InputRegistry::ReleaseButton(FigureNames::jumpInputName);
        jumpHeld_ = false;
    }
}

}  // namespace blockbox
