/*
 * Projects the eight corners of a piece's render bounds through the board camera and reports
 * whether they all fall inside the viewport. Start finds the camera and the editor state, so it
 * must run before IsInView.
 */
#include "game/board/PieceViewCheck.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "game/board/BoardObjectNames.h"
#include "game/foundation/EditorState.h"

namespace blockbox {

void PieceViewCheck::Start() {
    if (auto holder = engine::GameObject::FindWithTag(BoardObjectNames::boardCameraTag)) {
        viewCamera = holder->GetComponent<engine::Camera>();
    }
    if (auto manager = engine::GameObject::Find(BoardObjectNames::managerObjectName)) {
        editorState = manager->GetComponent<EditorState>();
    }
}

bool PieceViewCheck::IsInView() {
    auto renderer = GetComponent<engine::Renderer>();
    if (!renderer) {
        throw engine::NullReferenceException("PieceViewCheck on '" + gameObject()->name +
                                             "' needs a Renderer");
    }
    if (!viewCamera) {
        throw engine::NullReferenceException("PieceViewCheck on '" + gameObject()->name +
                                             "': no board camera");
    }
    const engine::Bounds bounds = renderer->bounds();
    const engine::Vector3 min = bounds.min();
    const engine::Vector3 max = bounds.max();
    // The six corners after min and max mix their coordinates, one for each remaining combination
    // of low and high x, y and z.
    corners = {min,
               max,
               {min.x, min.y, max.z},
               {min.x, max.y, min.z},
               {max.x, min.y, min.z},
               {min.x, max.y, max.z},
               {max.x, min.y, max.z},
               {max.x, max.y, min.z}};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const engine::Vector3 v = viewCamera->WorldToViewportPoint(corners[i]);
        viewportPoints[i] = v;
        // Viewport coordinates run from 0 to 1 across the view, so x = 1 still counts as inside
        // and 1.01 does not. The first corner outside ends the check: the controller value rises
        // once per call, not once per corner, and the later viewportPoints keep their former
        // values.
        if (v.x < 0.0f || v.x > 1.0f || v.y < 0.0f || v.y > 1.0f) {
            editorState->IncreaseControllerValue();
            return false;
        }
    }
    return true;
}

}  // namespace blockbox
