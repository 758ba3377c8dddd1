/*
 * Holds steps that the board camera's controls share, with no state of its own between calls.
 * ZoomTo writes a limited size to the camera and then to the scaler. EnsureInputNames fills gaps
 * in the input table, and Wobble is a routine that shifts the camera a little each frame until its
 * time is up.
 */
#include "game/board/BoardZoom.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include "engine/core/Transform.h"
#include "engine/input/InputAxes.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "game/board/BoardGestures.h"
#include "game/board/BoardObjectNames.h"
#include "game/foundation/ScalePulse.h"

namespace blockbox {

void BoardZoom::EnsureInputNames() {
    using N = BoardObjectNames;
    // A name already in the table is left as it is, so repeated calls add no duplicates and keep
    // an existing binding.
    auto button = [](const char* name, const char* key) {
        if (!engine::InputAxes::Has(name)) {
            engine::InputAxis axis;
            axis.name = name;
            axis.positiveButton = key;
            axis.gravity = 1000.0f;
            axis.sensitivity = 1000.0f;
            engine::InputAxes::Add(axis);
        }
    };
    // The drag axes read the pointer's movement: 0.02 per pixel.
    auto drag = [](const char* name, int which) {
        if (!engine::InputAxes::Has(name)) {
            engine::InputAxis axis;
            axis.name = name;
            axis.type = engine::AxisType::MouseMovement;
            axis.axis = which;
            axis.gravity = 0.0f;
            axis.dead = 0.0f;
            axis.sensitivity = 0.02f;
            engine::InputAxes::Add(axis);
        }
    };
    button(N::zoomButton, "mouse 0");
    button(N::turnButton, "mouse 0");
    button(N::panButton, "mouse 2");
    drag(N::horizontalAxis, 0);
    drag(N::verticalAxis, 1);
}

void BoardZoom::ZoomTo(engine::Camera& camera, ScalePulse* scaler, float size, float cap) {
    camera.orthographicSize = BoardGestures::ClampZoom(size, cap, camera.orthographicSize);
    if (scaler) {
        // The scaler gets the size read back from the camera, after clamping, so the two agree.
        scaler->SetScaleFromValue(camera.orthographicSize);
    }
}

engine::Coroutine BoardZoom::Wobble(engine::Ref<engine::Camera> camera, engine::Vector3 offset) {
    const float start = engine::Time::time();
    engine::Vector2 current;
    engine::Vector2 remaining(offset.x * 0.05f, offset.y * 0.05f);
    float t = 0.0f;
    while (t < 1.0f) {
        // With offset.x = 10, remaining.x starts at 0.5. The first pass has t = 0 and moves
        // nothing; if the next has t = 0.5, SmoothStep gives 0.25, the camera shifts by -0.25 and
        // 0.25 remains.
        current.x = engine::Mathf::SmoothStep(current.x, remaining.x, t);
        current.y = engine::Mathf::SmoothStep(current.y, remaining.y, t);
        remaining = remaining - current;
        if (!camera) {
            co_return;
        }
        camera->transform()->Translate(-current.x, -current.y, 0.0f, engine::Space::Self);
        // Doubling the seconds brings t to 1 after 0.5 s, which ends the loop.
        t = (engine::Time::time() - start) * 2.0f;
        co_yield nullptr;
    }
}

}  // namespace blockbox
