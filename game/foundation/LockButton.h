#pragma once
// Locks the HUD with a tap (unless a long action has blocked it through lockBlockKey);
// Unlock releases it.
#include "engine/core/Behaviour.h"

namespace blockbox {

class EditorState;

class LockButton : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;
    virtual void Unlock();

    engine::Ref<EditorState> editorState;
};

}  // namespace blockbox
