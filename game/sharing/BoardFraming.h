#pragma once
// Frames the board for a thumbnail: a box around every placed piece (always enclosing the
// world origin in x and y), and the zoom-out that grows the board camera's orthographic
// size in steps of 2 until the box projects inside a screen area, one step beyond the first
// fit. The loop runs within one frame; it stops after SharingNames::maxFramingSteps steps,
// which only a camera that never fits (a perspective one) reaches.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
}

namespace blockbox {

struct FramingBox {
    // (maxX, maxY, zA) and (minX, minY, zB) of the pieces' renderer bounds.
    engine::Vector3 corner1;
    engine::Vector3 corner2;
};

class BoardFraming {
public:
    BoardFraming() = delete;

    static constexpr float kSizeStep = 2.0f;

    // p1, p2: the screen points of corner 1 and corner 2.
    using FitTest = std::function<bool(const engine::Vector3& p1, const engine::Vector3& p2)>;

    // The camera on the object with the board-camera tag, or null.
    static engine::Ref<engine::Camera> BoardCamera();
    static FramingBox PieceBox();
    // The middle third of a width x height screen (the local saver).
    static FitTest MiddleThird(int width, int height);
    // The centred square of side min(W/3, H/3) (the online share).
    static FitTest CentredSquare(int width, int height);
    // Grows `boardCamera`'s size until `projector` shows the box inside `fits`; returns the
    // number of steps taken, or -1 when the step limit ended it.
    static int ZoomOutToFit(engine::Camera& boardCamera, const engine::Camera& projector,
                            const FramingBox& box, const FitTest& fits);
};

}  // namespace blockbox
