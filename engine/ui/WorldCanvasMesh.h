#pragma once
// Draws a world-space canvas through the cameras: its batches become the sub-meshes of
// one mesh in the canvas's local space, shown by a MeshRenderer on the canvas's object
// (added when missing) with one material per batch, sorted by the canvas's order.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/mesh/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

class Canvas;

class WorldCanvasMesh {
public:
    static void Update(Canvas& canvas);
    // The renderer that shows `mesh` on the object (world canvases and world labels): the
    // mesh filter and renderer are added when missing, and the mesh is made anew, dynamic
    // and named "<kind> <object>", when the filter shows another.
    static Ref<MeshRenderer> ShowDynamicMesh(GameObject& object, Ref<Mesh>& mesh,
                                             const std::string& kind);
};

}  // namespace engine
