#pragma once
// Turns the board (and the free pieces' container) about its own vertical axis by a
// horizontal drag of one finger over open ground, a full screen width for a whole turn
// the other way, and pans the camera with the pan button so the picture follows the
// pointer. A drag that begins over a piece is cancelled for the rest of the press; lifting
// marks the board settled. Sits on the editor's manager object; the first one is
// `instance`.
#include "engine/core/Behaviour.h"
#include "engine/coroutine/Coroutine.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "game/foundation/RayCameraTarget.h"

namespace blockbox {

class EditorState;

class DragTurn : public engine::Behaviour, public RayCameraTarget {
public:
    static inline engine::Ref<DragTurn> instance;

    void Awake() override;

    // ---- virtual operations, in slot order ----
    void Start() override;
    virtual void SetAngle(int degrees);
    // Takes the board's world y angle.
    virtual void SyncAngle();
    void SetRayCamera(const engine::Ref<engine::Camera>& camera) override;
    void Update() override;
    virtual engine::Coroutine Wobble(engine::Vector3 offset);

    // ---- fields ----
    engine::Ref<engine::Camera> boardCamera;
    engine::Ref<engine::Transform> board;
    engine::Ref<engine::Transform> freePieceContainer;
    float turnSpeed = 5.0f;
    // 20 on a phone, 100 elsewhere (set at start).
    float platformFactor = 2.0f;
    float angle = 0.0f;
    float angleStep = 0.0f;
    engine::Vector3 lastMouse;
    // Horizontal pointer travel in pixels since the drag began.
    float travel = 0.0f;
    bool dragging = false;
    engine::RaycastHit hit;
    bool panning = false;
    engine::Ref<EditorState> editorState;
    // The piece test casts through this camera (the board camera at start).
    engine::Ref<engine::Camera> rayCamera;

private:
    void Settle();
};

}  // namespace blockbox
