/*
 * Supplies Renderer with a world-space box and draw items for an object's mesh. Both methods look
 * the mesh up again through FilterMesh on each call, so nothing here is cached and a swapped mesh
 * counts from the next call.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/render/BoundsMath.h"

namespace engine {

namespace {
// Borrowed pointer, null without an owner or filter. The first filter found decides, even when its
// own mesh is null.
const Mesh* FilterMesh(const GameObject* owner) {
    if (!owner) {
        return nullptr;
    }
    // The filter is usually the first component after the transform.
    for (const auto& component : owner->components()) {
        if (auto* filter = dynamic_cast<MeshFilter*>(component.get())) {
            return filter->sharedMesh().get();
        }
    }
    return nullptr;
}
}  // namespace

Bounds MeshRenderer::bounds() const {
    const Mesh* mesh = FilterMesh(gameObjectPtr());
    const Matrix4x4& model = gameObjectPtr()->transformPtr()->localToWorldMatrix();
    if (!mesh) {
        return Bounds(model.MultiplyPoint3x4(Vector3::zero()), Vector3::zero());
    }
    return detail::TransformBounds(mesh->bounds(), model);
}

void MeshRenderer::CollectDraws(const Camera& camera, std::vector<detail::DrawItem>& out) {
    const Mesh* mesh = FilterMesh(gameObjectPtr());
    AddMeshItems(camera, mesh, gameObjectPtr()->transformPtr()->localToWorldMatrix(), out);
}

}  // namespace engine
