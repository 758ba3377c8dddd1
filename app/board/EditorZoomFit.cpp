#include "app/board/EditorZoomFit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include "game/board/BoardNames.h"
#include "game/board/PieceAttacher.h"
#include "game/foundation/EditorState.h"

namespace blockbox {

void EditorZoomFit::Start() {
    editorState = GetComponent<EditorState>();
}

void EditorZoomFit::Update() {
    // Counted every frame, so the list of pieces is made only when the check is due.
    const int count = static_cast<int>(engine::GameObject::CountWithTag(BoardNames::pieceTag));
    if (lastCount_ >= 0 && count > lastCount_) {
        pending_ = true;
    }
    lastCount_ = count;
    if (!pending_ || !editorState || editorState->inputLocked || count == 0) {
        return;
    }
    pending_ = false;
    const auto pieces = engine::GameObject::FindGameObjectsWithTag(BoardNames::pieceTag);
    if (auto attacher = pieces.back()->GetComponent<PieceAttacher>()) {
        attacher->ZoomToFitIfNeeded();
    }
}

}  // namespace blockbox
