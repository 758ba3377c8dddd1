#pragma once
// The template panel's cancel: a tap closes the panel and releases the locks that opening
// it set (hudModeLocked stays as it is).
#include "engine/core/Behaviour.h"

namespace blockbox {

class EditorState;

class HudToggleButton : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;
    // What a tap does.
    void Cancel();

    // ---- fields ----
    engine::Ref<engine::GameObject> templatePanel;
    engine::Ref<EditorState> editorState;
    engine::Ref<engine::GameObject> hudButtonA;
};

}  // namespace blockbox
