#pragma once
// Switches touches on placed pieces off (pressed look) and on again (normal look).
#include "engine/core/Behaviour.h"

namespace blockbox {

class EditorState;

class OnOffButton : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;
    // What a tap does.
    void Toggle();

    engine::Ref<EditorState> editorState;
    bool off = false;
};

}  // namespace blockbox
