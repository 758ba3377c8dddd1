#pragma once
// Tells whether a piece lies wholly inside the board camera's view (its renderer bounds'
// eight corners in the viewport, edges included; depth not tested). Each negative answer
// also raises the editor state's controller value by one step.
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

namespace blockbox {

class EditorState;

class PieceViewCheck : public engine::Behaviour {
public:
    void Start() override;
    virtual bool IsInView();

    // ---- fields ----
    engine::Ref<engine::Camera> viewCamera;
    std::array<engine::Vector3, 8> corners{};
    std::array<engine::Vector3, 8> viewportPoints{};
    engine::Ref<EditorState> editorState;
};

}  // namespace blockbox
