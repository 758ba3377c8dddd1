#pragma once
// Drawing outside the camera pass: textures in the current GL matrix space (overlays,
// UI) and meshes right now. Every call is a no-op without a GL context.
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/mesh/Mesh.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace engine {

class RenderTexture;

class Graphics {
public:
    // Draws `texture` over `screenRect` (in the current GL matrix space: pixels, origin
    // bottom-left, inside an overlay pass). The rect's (xMin, yMin) corner shows
    // `sourceRect`'s (xMin, yMin) uv. `color` tints (multiplies); `material` defaults to
    // the built-in "UI/Default".
    static void DrawTexture(const Rect& screenRect, const Ref<Texture>& texture,
                            const Rect& sourceRect, const Color& color,
                            const Ref<Material>& material = nullptr);
    static void DrawTexture(const Rect& screenRect, const Ref<Texture>& texture,
                            const Ref<Material>& material = nullptr) {
        DrawTexture(screenRect, texture, Rect(0, 0, 1, 1), Color::white(), material);
    }
    // Draws a sub-mesh with the material now, with the current GL matrices.
    static void DrawMeshNow(const Ref<Mesh>& mesh, const Matrix4x4& matrix,
                            const Ref<Material>& material, int subMeshIndex = -1);
    // Draws with the material of the last Material::SetPass.
    static void DrawMeshNow(const Ref<Mesh>& mesh, const Matrix4x4& matrix, int subMeshIndex = -1);
    // Copies a texture into a render texture (the screen when null) with a material.
    static void Blit(const Ref<Texture>& source, const Ref<RenderTexture>& dest,
                     const Ref<Material>& material = nullptr);
};

}  // namespace engine
