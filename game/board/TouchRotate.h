#pragma once
// Turns the board with one finger: its local y angle follows the finger's sideways
// movement, unless input is locked, a round plays or the build replay runs.
#include "engine/core/Behaviour.h"

namespace blockbox {

class EditorState;

class TouchRotate : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;

    // ---- fields ----
    // Whether the replay runs (read through the board's links).
    bool replayBusy() const;
    engine::Ref<EditorState> editorState;
    engine::Ref<engine::Transform> board;
    // Degrees per pixel.
    float speed = 0.1f;
};

}  // namespace blockbox
