/*
 * Draws quads and meshes at once with the matrices GL currently holds, by passing them with a
 * material to RenderDevice. DrawTexture and DrawMeshNow open a pass with GL's projection and
 * submit geometry under its modelview, so callers must set those matrices first. Blit loads its
 * own orthographic matrices, then restores the matrix stack and the bound target. A null material
 * is replaced by a built-in one, except in the DrawMeshNow overload that takes a material, which
 * then draws nothing.
 */
#include "engine/render/Graphics.h"

#include "engine/core/Debug.h"
#include "engine/render/GL.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"

namespace engine {

void Graphics::DrawTexture(const Rect& screenRect, const Ref<Texture>& texture,
                           const Rect& sourceRect, const Color& color,
                           const Ref<Material>& material) {
    if (!RenderDevice::hasContext()) {
        return;
    }
    Ref<Material> use = material ? material : RenderDevice::BuiltinMaterial("UI/Default");
    if (!use) {
        return;
    }
    const Color32 tint = static_cast<Color32>(color);
    const float x0 = screenRect.xMin(), x1 = screenRect.xMax();
    const float y0 = screenRect.yMin(), y1 = screenRect.yMax();
    // The edges are uv fractions: a source x of 0.25 with width 0.5 samples u from 0.25 to 0.75.
    const float u0 = sourceRect.x, u1 = sourceRect.x + sourceRect.width;
    const float v0 = sourceRect.y, v1 = sourceRect.y + sourceRect.height;
    // Two triangles, clockwise on screen.
    const ImmediateVertex corners[6] = {
        {{x0, y0, 0}, tint, {u0, v0}}, {{x0, y1, 0}, tint, {u0, v1}}, {{x1, y1, 0}, tint, {u1, v1}},
        {{x1, y1, 0}, tint, {u1, v1}}, {{x1, y0, 0}, tint, {u1, v0}}, {{x0, y0, 0}, tint, {u0, v0}},
    };
    RenderDevice::BeginPass(GL::projection());
    RenderDevice::DrawVertices(corners, 6, GL::TRIANGLES, *use, GL::modelview(),
                               texture ? texture.get() : nullptr);
}

void Graphics::DrawMeshNow(const Ref<Mesh>& mesh, const Matrix4x4& matrix,
                           const Ref<Material>& material, int subMeshIndex) {
    if (!RenderDevice::hasContext() || !mesh || !material) {
        return;
    }
    RenderDevice::BeginPass(GL::projection());
    // GL's modelview is on the left, so the caller's matrix places the mesh within the current GL
    // space and does not replace it.
    const Matrix4x4 model = GL::modelview() * matrix;
    if (subMeshIndex >= 0) {
        RenderDevice::DrawMesh(*mesh, subMeshIndex, *material, model);
        return;
    }
    // A negative index, the default, draws every sub-mesh in order within the one pass.
    for (int i = 0; i < mesh->subMeshCount(); ++i) {
        RenderDevice::DrawMesh(*mesh, i, *material, model);
    }
}

void Graphics::DrawMeshNow(const Ref<Mesh>& mesh, const Matrix4x4& matrix, int subMeshIndex) {
    Ref<Material> material = RenderDevice::immediateMaterial();
    if (!material) {
        material = RenderDevice::BuiltinMaterial("Unlit/Texture");
    }
    DrawMeshNow(mesh, matrix, material, subMeshIndex);
}

void Graphics::Blit(const Ref<Texture>& source, const Ref<RenderTexture>& dest,
                    const Ref<Material>& material) {
    if (!RenderDevice::hasContext()) {
        return;
    }
    const RenderTexture* previous = RenderDevice::boundTarget();
    // Holds a reference to the earlier target until it is bound again at the end, so it cannot be
    // freed in between.
    Ref<RenderTexture> keepPrevious(const_cast<RenderTexture*>(previous));
    RenderDevice::BindTarget(dest.get());
    GL::PushMatrix();
    GL::LoadOrtho();
    RenderDevice::SetDepthTestEnabled(false);
    Ref<Material> use = material ? material : RenderDevice::BuiltinMaterial("Unlit/Texture");
    const ImmediateVertex corners[6] = {
        {{0, 0, 0}, Color32(255, 255, 255, 255), {0, 0}},
        {{0, 1, 0}, Color32(255, 255, 255, 255), {0, 1}},
        {{1, 1, 0}, Color32(255, 255, 255, 255), {1, 1}},
        {{1, 1, 0}, Color32(255, 255, 255, 255), {1, 1}},
        {{1, 0, 0}, Color32(255, 255, 255, 255), {1, 0}},
        {{0, 0, 0}, Color32(255, 255, 255, 255), {0, 0}},
    };
    // The projection is read only now because LoadOrtho has to set it first; the 0..1 corners
    // cover the whole target under that matrix.
    RenderDevice::BeginPass(GL::projection());
    RenderDevice::DrawVertices(corners, 6, GL::TRIANGLES, *use, GL::modelview(), source.get());
    RenderDevice::SetDepthTestEnabled(true);
    GL::PopMatrix();
    RenderDevice::BindTarget(keepPrevious.get());
}

}  // namespace engine
