#pragma once
// A figure (or piece) thrown across the view: it flies in a straight line, in its own
// axes, until its renderer's bounds leave the camera's view, and then destroys its
// object. Every placed piece carries one; the board scatter launches them.
#include "engine/core/Behaviour.h"
#include "engine/coroutine/Coroutine.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/foundation/EditorState.h"

namespace blockbox {

class LaunchedFigure : public engine::Behaviour {
public:
    // A flight never goes slower than this (units per second), so it always leaves the
    // view, whatever the camera's placement makes of the speed rule.
    static constexpr float minimumSpeed = 10.0f;

    void Start() override;

    // Flies along `direction` (normalised by the caller), through the editor's
    // alternative camera while it is in use, else the tagged camera.
    void Launch(const engine::Vector3& direction);
    // Whether the renderer's bounds meet the camera's view frustum.
    static bool IsVisibleTo(const engine::Ref<engine::Renderer>& renderer,
                            const engine::Ref<engine::Camera>& camera);
    // 2 * (-361 - z), z the world z of the camera's screen-to-world point of the screen's
    // top-right corner at depth 0, raised to minimumSpeed when smaller.
    static float FlightSpeed(const engine::Camera& camera);

    // ---- fields ----
    engine::Ref<engine::Camera> taggedCamera;
    engine::Ref<engine::Camera> viewCamera;
    engine::Vector3 direction;
    engine::Ref<EditorState> editorState;

private:
    void FindReferences();
    engine::Coroutine FlyRoutine();
    bool referencesFound_ = false;
};

}  // namespace blockbox
