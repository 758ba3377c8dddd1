#pragma once
// Glides its object back to a home point: the board returns home through it after every
// attach. The routine is started and stopped by its name (WidgetNames::returnHomeRoutineName).
#include "engine/core/Behaviour.h"
#include "engine/coroutine/Coroutine.h"
#include "engine/math/Vector3.h"

namespace blockbox {

class EditorState;

class MoveToTarget : public engine::Behaviour {
public:
    // Closer than this to home, the object snaps there.
    static constexpr float arriveDistance = 0.05f;

    void Awake() override;
    void Start() override;

    // Leaves the displacement to home in the editor state's pendingShift, then each frame
    // lerps the object towards home (factor speed x frame time, clamped to 1) until it is
    // within arriveDistance; then snaps and sets boardSettled.
    engine::Coroutine ReturnHome();
    void StartReturnHome();
    void StopReturnHome();
    // With the alternative camera in use, nothing. Otherwise stops a running return, waits
    // one second and starts the return when input is not locked.
    engine::Coroutine DelayedReturnHome();

    // ---- fields ----
    engine::Vector3 home{0.0f, -0.5f, 0.0f};
    float speed = 5.0f;
    float elapsed = 0.0f;
    engine::Ref<EditorState> editorState;

private:
    void FindEditorState();
};

}  // namespace blockbox
