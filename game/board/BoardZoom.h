#pragma once
// What every zoom of the board camera does: the new size, clamped to 2 and the cap, goes
// to the camera and to the zoom-following scaler; and the small wobble that the touch
// camera and the drag turn offer.
#include "engine/core/Ref.h"
#include "engine/coroutine/Coroutine.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

namespace blockbox {

class ScalePulse;

class BoardZoom {
public:
    BoardZoom() = delete;

    // Sets camera's size to clamp(size, 2, cap) (a non-finite size changes nothing) and
    // tells the scaler, when there is one.
    static void ZoomTo(engine::Camera& camera, ScalePulse* scaler, float size, float cap);
    // Adds the board controls' named buttons and drag axes to the input table, once.
    static void EnsureInputNames();
    // Moves the camera by the smoothed share of offset's x and y for half a second.
    static engine::Coroutine Wobble(engine::Ref<engine::Camera> camera, engine::Vector3 offset);
};

}  // namespace blockbox
