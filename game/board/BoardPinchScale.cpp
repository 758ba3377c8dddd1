/*
 * Scales the board's root object with a two-finger pinch while useAltCamera is set. Start looks up
 * the editor state once; Update turns the frame's change in finger span into a scale change and
 * writes the result back to the root.
 */
#include "game/board/BoardPinchScale.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "game/board/BoardObjectNames.h"
#include "game/foundation/EditorState.h"
#include "game/foundation/PanelController.h"
#include "game/foundation/SceneLookup.h"

namespace blockbox {

void BoardPinchScale::Start() {
    editorState = ComponentOfNamed<EditorState>(BoardObjectNames::managerObjectName);
}

void BoardPinchScale::Update() {
    using engine::Input;
    if (Input::touchCount() != 2 || !editorState || !editorState->useAltCamera) {
        return;
    }
    if (!PanelController::instance || !PanelController::instance->boardRoot) {
        return;
    }
    const engine::Touch a = Input::GetTouch(0);
    const engine::Touch b = Input::GetTouch(1);
    // Span now minus span before this frame's movement, in pixels: from 300 to 320 gives 20.
    const float d = (a.position - b.position).magnitude() -
                    ((a.position - a.deltaPosition) - (b.position - b.deltaPosition)).magnitude();
    const float change = d * rate * engine::Time::deltaTime();
    if (!std::isfinite(change)) {
        return;
    }
    engine::Transform& root = *PanelController::instance->boardRoot->transformPtr();
    scale = root.localScale();
    // Each axis is clamped by itself, so unequal axes keep their difference only until one reaches
    // a limit.
    scale.x = engine::Mathf::Clamp(scale.x + change, minScale, maxScale);
    scale.y = engine::Mathf::Clamp(scale.y + change, minScale, maxScale);
    scale.z = engine::Mathf::Clamp(scale.z + change, minScale, maxScale);
    root.SetLocalScale(scale);
}

}  // namespace blockbox
