#pragma once
// The OpenGL side of rendering: whether a context exists, the bound target, render state
// and the two ways of drawing (a mesh's sub-mesh, or a list of immediate vertices). Only
// the render pass, explicit Render/GL/Graphics calls and captures reach it; without a
// context every draw here returns at once.
#include <cstddef>
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Material;
class Mesh;
class RenderTexture;
class Texture;

struct ImmediateVertex {
    Vector3 position;
    Color32 color;
    Vector2 uv;
};

class RenderDevice {
public:
    // ---- context ----
    static bool hasContext();
    // The window calls these around the life of its GL context.
    static void ContextCreated();
    static void ContextLost();
    // Grows with every new context, so GPU copies made for an older one are remade.
    static std::uint32_t contextGeneration();

    // ---- targets ----
    // Binds a render texture (the screen when null) and a viewport covering it.
    static bool BindTarget(const RenderTexture* target);
    static const RenderTexture* boundTarget();
    static int targetWidth();
    static int targetHeight();
    static void SetViewport(const Rect& pixelRect);
    static Rect viewport();
    // Clears inside `pixelRect` of the bound target.
    static void Clear(bool color, bool depth, const Color& background, const Rect& pixelRect,
                      float depthValue = 1.0f);
    // Reads RGBA rows (bottom first) of the bound target; false outside it or without GL.
    static bool ReadPixels(int x, int y, int width, int height, std::uint8_t* rgba);

    // ---- per pass ----
    // The view-projection matrix and scene lighting every draw of the pass uses.
    static void BeginPass(const Matrix4x4& viewProjection);
    // Overlays draw without depth testing.
    static void SetDepthTestEnabled(bool enabled);
    // Forget cached GL state (after outside code touched GL).
    static void InvalidateState();
    // Hands the frame's commands to the driver. A window's swap does this too, but the
    // headless surface has no swap: a driver never flushed keeps a copy of every buffer
    // streamed since the start (memory grows with every frame).
    static void SubmitFrame();

    // ---- drawing ----
    static bool DrawMesh(const Mesh& mesh, int subMesh, Material& material, const Matrix4x4& model,
                         Texture* mainTexture = nullptr);
    // `mode` is one of GL::LINES, LINE_STRIP, TRIANGLES, TRIANGLE_STRIP (QUADS already split).
    static void DrawVertices(const ImmediateVertex* vertices, std::size_t count, int mode,
                             Material& material, const Matrix4x4& model,
                             Texture* mainTexture = nullptr);
    // A shared material of a built-in shader, made on first use.
    static Ref<Material> BuiltinMaterial(const char* shaderName);

    // The material GL immediate drawing uses (Material::SetPass).
    static void SetImmediateMaterial(const Ref<Material>& material);
    static const Ref<Material>& immediateMaterial();
};

}  // namespace engine
