#pragma once
// The editor's wiring of the attacher's zoom to fit: once a new piece has landed (the
// attach's input lock is released), the camera zooms out a step when some piece is not
// wholly in view. One check per attach, made through the new piece's own attacher.
#include "engine/core/Behaviour.h"

namespace blockbox {

class EditorState;

class EditorZoomFit : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;

    engine::Ref<EditorState> editorState;

private:
    int lastCount_ = -1;
    bool pending_ = false;
};

}  // namespace blockbox
