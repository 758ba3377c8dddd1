#pragma once
// Zooms the board camera by a two-finger pinch: fingers apart zoom in, together zoom out,
// by the fingers' travel over the screen width; both fingers must move (faster than
// minFingerSpeed) and against each other (more than 100 degrees apart). The size stays
// between 2 and zoomCap. Lifting two or three fingers marks the board settled. Sits on
// the editor's manager object, where the editor state hands it the zoom cap.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/coroutine/Coroutine.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "game/foundation/ZoomCapTarget.h"
#include "game/foundation/ZoomModeTarget.h"

namespace blockbox {

class EditorState;
class ScalePulse;

class BoardTouchCamera : public engine::Behaviour, public ZoomCapTarget, public ZoomModeTarget {
public:
    // ---- virtual operations, in slot order ----
    void Start() override;
    void SetZoomMode(const std::string& mode) override;
    void SetZoomCap(int cap) override;
    void Update() override;
    // Nudges the camera by a small share of `offset` over about half a second.
    virtual engine::Coroutine Wobble(engine::Vector3 offset);

    // ---- fields ----
    int modeCap = 15;
    float modeFactor = 5.0f;
    engine::Ref<engine::Camera> boardCamera;
    float minFingerSpeed = 5.0f;
    float pinchDelta = 0.0f;
    engine::Vector2 previousSpan;
    engine::Vector2 currentSpan;
    float fingerSpeedA = 0.0f;
    float fingerSpeedB = 0.0f;
    float zoomCap = 20.0f;
    engine::Ref<EditorState> editorState;
    engine::Ref<ScalePulse> zoomScaler;
};

}  // namespace blockbox
