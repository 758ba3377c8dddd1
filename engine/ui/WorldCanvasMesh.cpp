/*
 * Turns the batches of a world-space canvas into one mesh with a sub-mesh and a material for each
 * batch. Update builds the batches, has ShowDynamicMesh provide the filter, renderer and mesh,
 * joins the vertices into shared arrays, and then brings the materials up to date. The mesh and
 * materials live in the canvas's worldDrawing and are reused from one call to the next.
 */
#include "engine/ui/WorldCanvasMesh.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasBatcher.h"
#include "engine/ui/CanvasDrawList.h"
#include "engine/ui/TextGeometry.h"

namespace engine {

Ref<MeshRenderer> WorldCanvasMesh::ShowDynamicMesh(GameObject& object, Ref<Mesh>& mesh,
                                                   const std::string& kind) {
    auto filter = object.GetComponent<MeshFilter>();
    if (!filter) {
        filter = object.AddComponent<MeshFilter>();
    }
    auto renderer = object.GetComponent<MeshRenderer>();
    if (!renderer) {
        renderer = object.AddComponent<MeshRenderer>();
    }
    // The mesh parameter is the caller's own slot and is replaced in place, so read it after this
    // call, as Update does. A filter that was just added or shows something else also leads to a
    // new mesh.
    if (!mesh || filter->sharedMesh().get() != mesh.get()) {
        mesh = New<Mesh>();
        mesh->name = kind + " " + object.name;
        mesh->MarkDynamic();
        filter->SetMesh(mesh);
    }
    return renderer;
}

void WorldCanvasMesh::Update(Canvas& canvas) {
    GameObject& object = *canvas.gameObjectPtr();
    CanvasDrawList list(canvas);
    Canvas& root = *canvas.rootCanvas();
    Camera* camera = root.worldCamera ? root.worldCamera.get() : Camera::main().get();
    // The scale on screen goes into the batch building, so the geometry can suit the size at which
    // the camera sees the canvas.
    float pixelsPerUnit = TextGeometry::ProjectedPixelsPerUnit(*object.transformPtr(), camera);
    std::vector<UIBatch> batches = CanvasBatcher::Build(list, pixelsPerUnit);

    Canvas::WorldDrawing& drawing = canvas.worldDrawing();
    Ref<MeshRenderer> renderer = ShowDynamicMesh(object, drawing.mesh, "Canvas");

    std::vector<Vector3> positions;
    std::vector<Color32> colors;
    std::vector<Vector2> uvs;
    std::vector<std::vector<int>> triangles;
    for (const UIBatch& batch : batches) {
        // Indices in a batch start at 0, but all batches share one vertex array. If the first
        // batch has 4 vertices, base is 4 for the second and its index 2 becomes 6.
        const int base = static_cast<int>(positions.size());
        for (const UIVertex& vertex : batch.mesh.vertices) {
            positions.push_back(vertex.position);
            colors.push_back(vertex.color);
            uvs.push_back(vertex.uv);
        }
        std::vector<int> indices;
        indices.reserve(batch.mesh.indices.size());
        for (int index : batch.mesh.indices) {
            indices.push_back(base + index);
        }
        triangles.push_back(std::move(indices));
    }
    Mesh& mesh = *drawing.mesh;
    mesh.Clear();
    mesh.SetVertices(std::move(positions));
    mesh.SetColors(std::move(colors));
    mesh.SetUV(std::move(uvs));
    // At least one sub-mesh is kept, even when the canvas has nothing to draw.
    mesh.SetSubMeshCount(static_cast<int>(std::max<std::size_t>(triangles.size(), 1)));
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        // The last argument is true only for the final sub-mesh.
        mesh.SetTriangles(std::move(triangles[i]), static_cast<int>(i), i + 1 == triangles.size());
    }

    // One material per batch: the batch's material with the batch's texture.
    drawing.materials.resize(batches.size());
    for (std::size_t i = 0; i < batches.size(); ++i) {
        Ref<Material>& slot = drawing.materials[i];
        const UIBatch& batch = batches[i];
        // A slot is a private copy, so setting its texture and colour leaves the shared batch
        // material alone. It is copied again only when the shader differs; otherwise just the
        // texture and colour are compared and updated.
        if (!slot || slot->shader().get() != batch.material->shader().get()) {
            slot = New<Material>(*batch.material);
            slot->name = batch.material->name + " (canvas)";
        }
        if (slot->mainTexture().get() != batch.texture.get()) {
            slot->SetMainTexture(batch.texture);
        }
        Color tint = batch.material->color();
        if (slot->color() != tint) {
            slot->SetColor(tint);
        }
    }
    renderer->SetSharedMaterials(drawing.materials);
    renderer->sortingOrder = canvas.effectiveSortingOrder();
}

}  // namespace engine
