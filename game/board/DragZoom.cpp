/*
 * Zooms the board camera while the zoom button is held and the pointer moves vertically. Update
 * gathers travel, gives up the drag if a ray from the main camera hits something, and otherwise
 * passes the wanted size to BoardZoom::ZoomTo with the limit from SetZoomLimit. Start looks up the
 * camera, the editor state and the scaler.
 */
#include "game/board/DragZoom.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "game/board/BoardObjectNames.h"
#include "game/board/BoardZoom.h"
#include "game/foundation/EditorState.h"
#include "game/foundation/ScalePulse.h"
#include "game/foundation/SceneLookup.h"

namespace blockbox {

using N = BoardObjectNames;
using engine::Input;

void DragZoom::Start() {
    BoardZoom::EnsureInputNames();
    boardCamera = ComponentOfTagged<engine::Camera>(N::boardCameraTag);
    editorState = ComponentOfNamed<EditorState>(N::managerObjectName);
    zoomScaler = ComponentOfTagged<ScalePulse>(N::zoomScalerTag);
}

void DragZoom::SetZoomLimit(int limit) {
    zoomLimit = static_cast<float>(limit);
}

void DragZoom::Update() {
    if (Input::GetButtonDown(N::zoomButton)) {
        dragging = true;
        lastMouse = Input::mousePosition();
    }
    if (Input::GetButtonUp(N::zoomButton)) {
        dragging = false;
        travel = 0.0f;
        return;
    }
    if (!dragging) {
        return;
    }
    const engine::Vector3 mouse = Input::mousePosition();
    travel += std::fabs(mouse.y - lastMouse.y);
    // Cleared before the early returns below, so a frame without zoom leaves no old step behind.
    axisDelta = 0.0f;
    lastMouse = mouse;
    if (!(travel > 1.0f) || Input::touchCount() > 1) {
        return;
    }
    if (!editorState || editorState->inputLocked) {
        return;
    }
    auto camera = engine::Camera::main();
    if (camera && engine::Physics::Raycast(camera->ScreenPointToRay(mouse), hit, 1000.0f)) {
        // The drag began (or went) over a piece: it is no zoom.
        dragging = false;
        return;
    }
    axisDelta = -Input::GetAxis(N::verticalAxis);
    if (boardCamera) {
        // The axis was negated, so a positive value shrinks the view: size 10 and axis 0.5 ask for
        // 9.5.
        BoardZoom::ZoomTo(*boardCamera, zoomScaler.get(), boardCamera->orthographicSize + axisDelta,
                          zoomLimit);
    }
}

}  // namespace blockbox
