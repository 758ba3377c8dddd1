/*
 * Turns touches into changes of the camera's size, once a frame. Update takes a reading of two
 * moving fingers, asks BoardGestures for the size change and passes the new size with zoomCap to
 * BoardZoom, along with the scaler found in Start. A separate check in the same Update looks for
 * fingers lifted together and marks the board settled.
 */
#include "game/board/BoardTouchCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "game/board/BoardGestures.h"
#include "game/board/BoardObjectNames.h"
#include "game/board/BoardZoom.h"
#include "game/foundation/EditorState.h"
#include "game/foundation/ScalePulse.h"
#include "game/foundation/SceneLookup.h"

namespace blockbox {
namespace {

using N = BoardObjectNames;
using engine::Input;
using engine::TouchPhase;

// The count has to match exactly, so a third finger resting on the screen keeps a two-finger test
// from passing.
bool AllInPhase(int count, TouchPhase phase) {
    if (Input::touchCount() != count) {
        return false;
    }
    for (int i = 0; i < count; ++i) {
        if (Input::GetTouch(i).phase != phase) {
            return false;
        }
    }
    return true;
}

}  // namespace

void BoardTouchCamera::Start() {
    boardCamera = ComponentOfTagged<engine::Camera>(N::boardCameraTag);
    editorState = ComponentOfNamed<EditorState>(N::managerObjectName);
    zoomScaler = ComponentOfTagged<ScalePulse>(N::zoomScalerTag);
}

void BoardTouchCamera::SetZoomMode(const std::string& mode) {
    if (mode == N::zoomModeStandard) {
        modeFactor = 1.25f;
        modeCap = 20;
    } else if (mode == N::zoomModeZoomed || mode == N::zoomModeSprite) {
        modeFactor = 1.25f;
        modeCap = 10;
    }
}

void BoardTouchCamera::SetZoomCap(int cap) {
    zoomCap = static_cast<float>(cap);
}

void BoardTouchCamera::Update() {
    if (!editorState || !boardCamera) {
        return;
    }
    EditorState& state = *editorState;
    if (AllInPhase(2, TouchPhase::Moved) && !state.roundPlaying && !state.inputLocked &&
        !state.useAltCamera) {
        const engine::Touch a = Input::GetTouch(0);
        const engine::Touch b = Input::GetTouch(1);
        const float dpi = engine::Screen::dpi();
        const PinchReading reading =
            BoardGestures::ReadPinch(a, b, static_cast<float>(engine::Screen::width()), dpi);
        // Dividing by the dpi gives spans in inches, so a dpi of 0 has to be kept out; the spans
        // then hold their last values.
        if (dpi > 0.0f) {
            currentSpan = (a.position - b.position) / dpi;
            previousSpan = ((a.position - a.deltaPosition) - (b.position - b.deltaPosition)) / dpi;
        }
        pinchDelta = reading.pinchDelta;
        fingerSpeedA = reading.fingerSpeedA;
        fingerSpeedB = reading.fingerSpeedB;
        const float change = BoardGestures::PinchZoomChange(reading, minFingerSpeed);
        // A change of 0 leaves both the camera and the scaler untouched.
        if (change != 0.0f) {
            BoardZoom::ZoomTo(*boardCamera, zoomScaler.get(),
                              boardCamera->orthographicSize + change, zoomCap);
        }
    }
    // The fingers must end in the same frame: with two touches of which one has ended and the
    // other still moves, neither test passes.
    const bool released = AllInPhase(2, TouchPhase::Ended) || AllInPhase(3, TouchPhase::Ended);
    if (released && !state.roundPlaying && !state.inputLocked && !state.boardSettled) {
        state.boardSettled = true;
    }
}

engine::Coroutine BoardTouchCamera::Wobble(engine::Vector3 offset) {
    return BoardZoom::Wobble(boardCamera, offset);
}

}  // namespace blockbox
