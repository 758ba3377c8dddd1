#pragma once
// Immediate-mode drawing in the current render target: lines, triangles and quads with
// per-vertex colour and texture coordinates, under a matrix stack. Vertices are batched
// and drawn at End() with the material of the last Material::SetPass (vertex colour when
// none). Outside a GL context every call is a no-op, so logic code may call it freely.
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace engine {

class GL {
public:
    static constexpr int LINES = 1;
    static constexpr int LINE_STRIP = 2;
    static constexpr int TRIANGLES = 4;
    static constexpr int TRIANGLE_STRIP = 5;
    static constexpr int QUADS = 7;

    // Flips the front-face winding (mirrored reflections, render-texture flips). A
    // camera's pre-render handlers may set it for its pass; Camera::Render restores the
    // value it found when the pass ends.
    static bool invertCulling;

    // Matrix stack: each push saves both the model-view and the projection matrix.
    static void PushMatrix();
    static void PopMatrix();
    static void LoadIdentity();
    // Projection to the render target's pixels, origin bottom-left, model-view identity.
    static void LoadPixelMatrix();
    static void LoadPixelMatrix(float left, float right, float bottom, float top);
    // Projection to 0..1 on both axes, origin bottom-left, model-view identity.
    static void LoadOrtho();
    static void LoadProjectionMatrix(const Matrix4x4& projection);
    static void MultMatrix(const Matrix4x4& matrix);
    static Matrix4x4 modelview();
    static void SetModelview(const Matrix4x4& matrix);
    static Matrix4x4 projection();
    // The pixel rectangle of the current target drawing goes to.
    static void Viewport(const Rect& pixelRect);

    static void Begin(int mode);
    static void Color(const engine::Color& color);
    static void TexCoord2(float u, float v);
    static void TexCoord(const Vector3& uv) { TexCoord2(uv.x, uv.y); }
    static void Vertex3(float x, float y, float z);
    static void Vertex(const Vector3& v) { Vertex3(v.x, v.y, v.z); }
    static void End();

    // Clears the current target.
    static void Clear(bool clearDepth, bool clearColor, const engine::Color& backgroundColor,
                      float depth = 1.0f);
    // Draws what was batched (End does it; for callers mixing GL with other drawing).
    static void Flush();
};

}  // namespace engine
