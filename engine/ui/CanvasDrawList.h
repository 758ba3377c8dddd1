#pragma once
// The graphics of one canvas in drawing order (depth first through the hierarchy), each
// with what the objects above it say: clip rectangle of masks, group alpha, whether it
// takes the pointer. Nested canvases that sort on their own get a list of their own.
//
// "Canvas space" is screen pixels for overlay canvases and the canvas's local space for
// world-space ones.
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"

namespace engine {

class Canvas;
class Graphic;
class Transform;

struct CanvasItem {
    Graphic* graphic = nullptr;
    Rect clip;
    bool clipped = false;
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    // False for a mask's own graphic when the mask hides it.
    bool visible = true;
};

class CanvasDrawList {
public:
    explicit CanvasDrawList(Canvas& canvas);

    Canvas& canvas() const { return *canvas_; }
    const std::vector<CanvasItem>& items() const { return items_; }
    // World (or screen) to canvas space.
    const Matrix4x4& worldToCanvas() const { return worldToCanvas_; }

    // Canvases that draw on their own (roots and nested ones that override sorting), in
    // drawing order: lower sorting order first, then the order they became active.
    static std::vector<Canvas*> SortedCanvases();

private:
    struct State {
        Rect clip;
        bool clipped = false;
        float alpha = 1.0f;
        bool blocksRaycasts = true;
    };
    void Visit(Transform& transform, State state, bool isRoot);
    Rect CanvasBounds(Transform& transform) const;

    Canvas* canvas_;
    Matrix4x4 worldToCanvas_ = Matrix4x4::identity();
    std::vector<CanvasItem> items_;
};

}  // namespace engine
