#pragma once
// In the picture view (the alternative camera in use), a two-finger pinch scales the
// panel controller's board root, each axis kept between 0.01 and 0.06.
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace blockbox {

class EditorState;

class BoardPinchScale : public engine::Behaviour {
public:
    static constexpr float minScale = 0.01f;
    static constexpr float maxScale = 0.06f;

    void Start() override;
    void Update() override;

    // ---- fields ----
    engine::Ref<EditorState> editorState;
    float rate = 0.001f;
    engine::Vector3 scale;
};

}  // namespace blockbox
