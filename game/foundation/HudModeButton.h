#pragma once
// Puts the board camera back where it stood at start (after pans and wobbles), under a
// full lock that lasts only for the tap.
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

namespace blockbox {

class EditorState;

class HudModeButton : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;
    virtual void RestoreCamera();

    // ---- fields ----
    engine::Ref<engine::Camera> boardCamera;
    engine::Vector3 homePosition;
    engine::Ref<EditorState> editorState;
};

}  // namespace blockbox
