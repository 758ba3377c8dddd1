#pragma once
// Flies a new piece from where it was made to its spot, then gives it its final scale and
// lets the board take touches again (clears the editor state's inputLocked). Its marker
// child's renderer is hidden once the object is above y 0.
//
// If the object dies before it lands, input is unlocked all the same, and if it is
// deactivated in flight it lands at once, so a failed attach never leaves the board deaf to
// touches.
#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/coroutine/Coroutine.h"
#include "engine/math/Vector3.h"

namespace engine {
class Renderer;
}

namespace blockbox {

class EditorState;

class FlyToAndScale : public engine::Behaviour {
public:
    // Closer than this to the target, the object snaps there.
    static constexpr float arriveDistance = 0.05f;

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Stores both and starts the flight.
    void FlyTo(const engine::Vector3& target, const engine::Vector3& finalScale);

    // Whether a flight has started and not yet landed.
    bool flying() const { return flying_; }

    // ---- fields ----
    engine::Vector3 target;
    engine::Vector3 finalScale{1.0f, 1.0f, 1.0f};
    float speed = 17.0f;
    engine::Ref<EditorState> editorState;
    engine::Ref<engine::Transform> marker;

private:
    engine::Coroutine FlyRoutine();
    void SetUp();
    // Ends the flight and lets the board take touches again.
    void Land();

    bool setUp_ = false;
    bool flying_ = false;
    engine::Ref<engine::Renderer> markerRenderer_;
    const engine::Transform* markerRendererOf_ = nullptr;
};

}  // namespace blockbox
