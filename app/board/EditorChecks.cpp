/*
 * Answers by name whether the editor has come to rest, and gives the first reason it finds when it
 * has not. Check picks one of two helpers, which look up the live objects afresh on each call and
 * change nothing in them. The reason is written only on failure, so on success the caller's string
 * keeps its old content.
 */
#include "app/board/EditorChecks.h"

#include "engine/core/GameObject.h"
#include "game/board/BoardNames.h"
#include "game/board/BoardObjectNames.h"
#include "game/board/DragTurn.h"
#include "game/board/DragZoom.h"
#include "game/foundation/EditorState.h"
#include "game/foundation/SceneLookup.h"

namespace blockbox {
namespace {

bool InputUnlocked(std::string& why) {
    auto state = ComponentOfNamed<EditorState>(BoardObjectNames::managerObjectName);
    if (!state) {
        why = "no editor state";
        return false;
    }
    const std::pair<const char*, bool> flags[] = {
        {"inputLocked", state->inputLocked},
        {"hudModeLocked", state->hudModeLocked},
        {"panelButtonsLocked", state->panelButtonsLocked},
        {"numberedButtonsLocked", state->numberedButtonsLocked},
        {"saveButtonLocked", state->saveButtonLocked},
        {"recentTouchButtons", state->recentTouchButtons},
    };
    for (const auto& [name, set] : flags) {
        if (set) {
            why = std::string(name) + " is still set";
            return false;
        }
    }
    auto manager = state->gameObjectPtr();
    // Both drag components are optional: a manager without one passes that test. The flags come
    // first, so a set flag is reported even while a drag is running.
    if (auto zoom = manager->GetComponent<DragZoom>(); zoom && zoom->dragging) {
        why = "a drag zoom is still running";
        return false;
    }
    if (auto turn = manager->GetComponent<DragTurn>(); turn && (turn->dragging || turn->panning)) {
        why = "a drag turn is still running";
        return false;
    }
    return true;
}

bool PiecesOnBoard(std::string& why) {
    auto board = engine::GameObject::FindWithTag(BoardObjectNames::boardTag);
    if (!board) {
        why = "no board";
        return false;
    }
    for (const auto& piece : engine::GameObject::FindGameObjectsWithTag(BoardNames::pieceTag)) {
        // Only direct children of the board pass; a piece hanging under another piece fails. With
        // no pieces at all the check holds.
        if (piece->transformPtr()->parentPtr() != board->transformPtr()) {
            why = "piece '" + piece->name + "' hangs outside the board";
            return false;
        }
    }
    return true;
}

}  // namespace

bool EditorChecks::Check(const std::string& name, std::string& why) {
    if (name == "input-unlocked") {
        return InputUnlocked(why);
    }
    if (name == "pieces-on-board") {
        return PiecesOnBoard(why);
    }
    why = "unknown check";
    return false;
}

}  // namespace blockbox
