/*
 * Turns the board and pans its camera from pointer movement. Update first reads the two buttons
 * into dragging and panning, then uses the movement since lastMouse to turn the board or shift the
 * camera, and stores the new position last. Both gestures share dragging, travel and lastMouse,
 * and both wait while the editor state is locked or a round plays. Start finds the scene objects,
 * and Update tests each before using it.
 */
#include "game/board/DragTurn.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "game/board/BoardGestures.h"
#include "game/board/BoardObjectNames.h"
#include "game/board/BoardZoom.h"
#include "game/foundation/EditorState.h"
#include "game/foundation/SceneLookup.h"

namespace blockbox {

using N = BoardObjectNames;
using engine::Input;

// The first instance to wake keeps the place; later ones leave it unchanged.
void DragTurn::Awake() {
    if (!instance) {
        instance = engine::Ref<DragTurn>(this);
    }
}

void DragTurn::Start() {
    BoardZoom::EnsureInputNames();
    boardCamera = ComponentOfTagged<engine::Camera>(N::boardCameraTag);
    if (auto object = engine::GameObject::FindWithTag(N::boardTag)) {
        board = object->transform();
    }
    if (auto object = engine::GameObject::FindWithTag(N::freePieceContainerTag)) {
        freePieceContainer = object->transform();
    }
    platformFactor =
        engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer ? 20.0f : 100.0f;
    editorState = ComponentOfNamed<EditorState>(N::managerObjectName);
    // This replaces a camera given earlier, so SetRayCamera has an effect only when called after
    // Start.
    rayCamera = boardCamera;
}

void DragTurn::SetAngle(int degrees) {
    angle = static_cast<float>(degrees);
}

void DragTurn::SyncAngle() {
    if (board) {
        angle = board->eulerAngles().y;
    }
}

void DragTurn::SetRayCamera(const engine::Ref<engine::Camera>& camera) {
    rayCamera = camera;
}

void DragTurn::Settle() {
    if (editorState && !editorState->boardSettled) {
        editorState->boardSettled = true;
    }
}

void DragTurn::Update() {
    if (Input::GetButtonDown(N::turnButton)) {
        dragging = true;
        lastMouse = Input::mousePosition();
    } else if (Input::GetButtonUp(N::turnButton)) {
        dragging = false;
        travel = 0.0f;
        Settle();
    }
    if (Input::GetButtonDown(N::panButton)) {
        dragging = true;
        lastMouse = Input::mousePosition();
        panning = true;
    } else if (Input::GetButtonUp(N::panButton)) {
        dragging = false;
        travel = 0.0f;
        panning = false;
        Settle();
        // Ends the frame here, so the last movement before the release neither turns nor pans.
        return;
    }
    if (!dragging || !editorState) {
        return;
    }
    const EditorState& state = *editorState;
    const engine::Vector3 m = Input::mousePosition();
    const float width = static_cast<float>(engine::Screen::width());
    travel += std::fabs(m.x - lastMouse.x);
    angleStep = BoardGestures::DragTurnStep(m.x - lastMouse.x, width);
    // More than one pixel of travel is needed, so a plain tap does not turn the board, and a
    // second finger stops the turning.
    if (travel > 1.0f && Input::touchCount() <= 1 && !state.inputLocked && !state.roundPlaying &&
        !panning) {
        if (rayCamera && engine::Physics::Raycast(rayCamera->ScreenPointToRay(m), hit, 1000.0f)) {
            // Clearing dragging ends the gesture until a button goes down again, even if the
            // pointer leaves the piece.
            dragging = false;
        } else {
            // With an axis value of 0.5, a factor of 100 and a speed of 5, angle changes by -5
            // degrees. The transforms turn by angleStep instead; SyncAngle reads the board's angle
            // back.
            angle += Input::GetAxis(N::horizontalAxis) * platformFactor * turnSpeed * -0.02f;
            for (const auto& turned : {board, freePieceContainer}) {
                if (turned) {
                    turned->Rotate(0.0f, angleStep, 0.0f, engine::Space::Self);
                }
            }
        }
    }
    if (!state.inputLocked && !state.roundPlaying && panning && boardCamera && width > 0.0f) {
        // Converts pixels to world units: 100 pixels on a screen 1000 wide at size 10 give 2
        // units. The camera moves the opposite way, so the picture goes with the pointer.
        const engine::Vector3 v = (m - lastMouse) / width * 2.0f * boardCamera->orthographicSize;
        boardCamera->transform()->Translate(-v.x, -v.y, 0.0f, engine::Space::Self);
    }
    lastMouse = m;
}

engine::Coroutine DragTurn::Wobble(engine::Vector3 offset) {
    return BoardZoom::Wobble(boardCamera, offset);
}

}  // namespace blockbox
