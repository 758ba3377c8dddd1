#pragma once
// Draws a world-space canvas through the cameras: its batches become the sub-meshes of
// one mesh in the canvas's local space, shown by a MeshRenderer on the canvas's object
// (added when missing) with one material per batch, sorted by the canvas's order.
namespace engine {

class Canvas;

class WorldCanvasMesh {
public:
    static void Update(Canvas& canvas);
};

}  // namespace engine
