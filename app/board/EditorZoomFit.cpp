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
    const auto pieces = engine::GameObject::FindGameObjectsWithTag(BoardNames::pieceTag);
    const int count = static_cast<int>(pieces.size());
    if (lastCount_ >= 0 && count > lastCount_) {
        pending_ = true;
    }
    lastCount_ = count;
    if (!pending_ || !editorState || editorState->inputLocked || pieces.empty()) {
        return;
    }
    pending_ = false;
    if (auto attacher = pieces.back()->GetComponent<PieceAttacher>()) {
        attacher->ZoomToFitIfNeeded();
    }
}

}  // namespace blockbox
