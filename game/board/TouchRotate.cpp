/*
 * Start looks up the editor state and the board's transform once, and Update does nothing unless
 * both were found.
 */
#include "game/board/TouchRotate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include "engine/input/Input.h"
#include "game/board/BoardLinks.h"
#include "game/board/BoardObjectNames.h"
#include "game/foundation/EditorState.h"
#include "game/foundation/SceneLookup.h"

namespace blockbox {

void TouchRotate::Start() {
    editorState = ComponentOfNamed<EditorState>(BoardObjectNames::managerObjectName);
    if (auto object = engine::GameObject::FindWithTag(BoardObjectNames::boardTag)) {
        board = object->transform();
    }
}

// An unset link counts as not busy, and the first test keeps it from being called.
bool TouchRotate::replayBusy() const {
    const auto& busy = BoardLinks::Get().replayBusy;
    return busy && busy();
}

void TouchRotate::Update() {
    if (engine::Input::touchCount() != 1 || !editorState || !board) {
        return;
    }
    if (editorState->inputLocked || editorState->roundPlaying || replayBusy()) {
        return;
    }
    engine::Vector3 euler = board->localEulerAngles();
    // With speed 0.1, a finger movement of 50 pixels to the right lowers the angle by 5 degrees.
    euler.y -= speed * engine::Input::GetTouch(0).deltaPosition.x;
    board->SetLocalEulerAngles(euler);
}

}  // namespace blockbox
