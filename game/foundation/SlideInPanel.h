#pragma once
// A panel shown and hidden by calls: it slides in from the left to the top of the screen
// and back out; a tap outside it hides it. Each frame it moves at `speed` screen widths a
// second straight at its target, never past it, so it settles at any frame rate.
#include "engine/core/Behaviour.h"
#include "engine/coroutine/Coroutine.h"
#include "engine/math/Vector3.h"

namespace blockbox {

class EditorState;

class SlideInPanel : public engine::Behaviour {
public:
    static constexpr float arriveDistance = 0.05f;

    void Start() override;
    void Update() override;
    virtual void Show();
    virtual void Hide();

    // ---- fields ----
    engine::Vector3 target;
    float speed = 3.0f;
    bool shown = false;
    engine::Ref<EditorState> editorState;
    engine::Ref<engine::GameObject> busyObject;

private:
    engine::Coroutine SlideRoutine();
    engine::CoroutineHandle slide_;
};

}  // namespace blockbox
