/*
 * Zooms an orthographic camera out until the board's pieces fit a chosen screen area. PieceBox
 * reduces the tagged pieces to two corners, MiddleThird or CentredSquare builds the test for that
 * area, and ZoomOutToFit projects the corners and changes the camera size until the test passes.
 * Corner 1 holds the largest x and y and corner 2 the smallest, which both tests rely on.
 */
#include "game/sharing/BoardFraming.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/board/BoardNames.h"
#include "game/board/BoardObjectNames.h"
#include "game/sharing/SharingNames.h"

namespace blockbox {

using engine::Vector3;

engine::Ref<engine::Camera> BoardFraming::BoardCamera() {
    auto holder = engine::GameObject::FindWithTag(BoardObjectNames::boardCameraTag);
    return holder ? holder->GetComponent<engine::Camera>() : nullptr;
}

FramingBox BoardFraming::PieceBox() {
    // Starting from 0 keeps the origin in the box: a single piece spanning x 2 to 3 gives 0 to 3.
    // With no pieces both corners are the origin.
    float maxX = 0, maxY = 0, zA = 0, minX = 0, minY = 0, zB = 0;
    for (const auto& piece : engine::GameObject::FindGameObjectsWithTag(BoardNames::pieceTag)) {
        auto renderer = piece->GetComponent<engine::Renderer>();
        if (!renderer) {
            renderer = piece->GetComponentInChildren<engine::Renderer>();
        }
        if (!renderer) {
            continue;
        }
        engine::Bounds bounds = renderer->bounds();
        Vector3 c = bounds.center;
        Vector3 e = bounds.extents;
        maxX = std::max(maxX, c.x + e.x);
        maxY = std::max(maxY, bounds.max().y);
        zA = std::max(zA, c.z - e.z);
        minX = std::min(minX, c.x - e.x);
        minY = std::min(minY, bounds.min().y);
        zB = std::min(zB, c.z + e.z);
    }
    return {Vector3(maxX, maxY, zA), Vector3(minX, minY, zB)};
}

BoardFraming::FitTest BoardFraming::MiddleThird(int width, int height) {
    float w = static_cast<float>(width), h = static_cast<float>(height);
    float w3 = static_cast<float>(width / 3), h3 = static_cast<float>(height / 3);
    return [=](const Vector3& p1, const Vector3& p2) {
        return p1.x < w - w3 && p1.y < h - h3 && p2.x > w3 && p2.y > h3;
    };
}

BoardFraming::FitTest BoardFraming::CentredSquare(int width, int height) {
    float w = static_cast<float>(width), h = static_cast<float>(height);
    // For 900 by 600 the side is 200, so x must lie between 350 and 550 and y between 200 and 400.
    float side = static_cast<float>(std::min(width / 3, height / 3));
    return [=](const Vector3& p1, const Vector3& p2) {
        return p1.x < w * 0.5f + side * 0.5f && p1.y < h * 0.5f + side * 0.5f &&
               p2.x > w * 0.5f - side * 0.5f && p2.y > h * 0.5f - side * 0.5f;
    };
}

int BoardFraming::ZoomOutToFit(engine::Camera& boardCamera, const engine::Camera& projector,
                               const FramingBox& box, const FitTest& fits) {
    for (int step = 1; step <= SharingNames::maxFramingSteps; ++step) {
        bool fitted = fits(projector.WorldToScreenPoint(box.corner1),
                           projector.WorldToScreenPoint(box.corner2));
        // Added even when the test passed, so the final size lies one kSizeStep beyond the one
        // tested. The loop makes progress only if projector follows boardCamera's size.
        boardCamera.orthographicSize += kSizeStep;
        if (fitted) {
            return step;
        }
    }
    return -1;
}

}  // namespace blockbox
