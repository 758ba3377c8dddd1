#pragma once
// Zooms the board camera by a vertical drag of one finger over open ground: the first
// pixel of travel is ignored, and a drag that begins over a piece is cancelled for the
// rest of the press. The size stays between 2 and zoomLimit, which the editor state hands
// over. Sits on the editor's manager object.
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "game/foundation/ZoomLimitTarget.h"

namespace blockbox {

class EditorState;
class ScalePulse;

class DragZoom : public engine::Behaviour, public ZoomLimitTarget {
public:
    // ---- virtual operations, in slot order ----
    void Start() override;
    void SetZoomLimit(int limit) override;
    void Update() override;

    // ---- fields ----
    engine::Ref<engine::Camera> boardCamera;
    float axisDelta = 0.0f;
    engine::Vector3 lastMouse;
    // Vertical pointer travel in pixels since the drag began.
    float travel = 0.0f;
    bool dragging = false;
    engine::RaycastHit hit;
    float zoomLimit = 60.0f;
    engine::Ref<EditorState> editorState;
    engine::Ref<ScalePulse> zoomScaler;
};

}  // namespace blockbox
