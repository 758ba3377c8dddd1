/*
 * Collects vertices in one process-wide state and hands them to RenderDevice as a single draw when
 * the batch closes. Begin opens a batch, Vertex3 appends to it, and End draws and empties it.
 * Colour and texture coordinates are copied into a vertex as it is added, while the matrices are
 * read when the batch ends, so a matrix change between Begin and End also moves the vertices
 * already added.
 */
#include "engine/render/GL.h"

#include <vector>

#include "engine/core/Debug.h"
#include "engine/render/Material.h"
#include "engine/render/RenderDevice.h"

namespace engine {

bool GL::invertCulling = false;

namespace {

struct ImmediateState {
    Matrix4x4 modelview = Matrix4x4::identity();
    Matrix4x4 projection = Matrix4x4::identity();
    std::vector<std::pair<Matrix4x4, Matrix4x4>> stack;
    int mode = 0;  // 0: not inside Begin/End
    // Colour and uv are sticky: Begin does not reset them, so a batch starts with the values the
    // previous one left.
    engine::Color32 color = engine::Color32(255, 255, 255, 255);
    Vector2 uv;
    std::vector<ImmediateVertex> vertices;
};

ImmediateState& state() {
    // Allocated once and never deleted, so the state stays usable while static objects are
    // destroyed at exit.
    static auto* instance = new ImmediateState();
    return *instance;
}

}  // namespace

void GL::PushMatrix() {
    ImmediateState& s = state();
    s.stack.emplace_back(s.modelview, s.projection);
}

void GL::PopMatrix() {
    ImmediateState& s = state();
    // An unmatched pop leaves both current matrices as they are.
    if (s.stack.empty()) {
        Debug::LogWarning("GL.PopMatrix without a matching PushMatrix");
        return;
    }
    s.modelview = s.stack.back().first;
    s.projection = s.stack.back().second;
    s.stack.pop_back();
}

void GL::LoadIdentity() {
    state().modelview = Matrix4x4::identity();
}

void GL::LoadPixelMatrix() {
    const Rect view = RenderDevice::viewport();
    // A viewport without a width or height takes that axis from the target's size. The projection
    // starts at 0 whatever the viewport's x and y, so coordinates count from the viewport's own
    // corner.
    const float width =
        view.width > 0 ? view.width : static_cast<float>(RenderDevice::targetWidth());
    const float height =
        view.height > 0 ? view.height : static_cast<float>(RenderDevice::targetHeight());
    LoadPixelMatrix(0.0f, width, 0.0f, height);
}

void GL::LoadPixelMatrix(float left, float right, float bottom, float top) {
    ImmediateState& s = state();
    s.modelview = Matrix4x4::identity();
    s.projection = Matrix4x4::Ortho(left, right, bottom, top, -1.0f, 100.0f);
}

void GL::LoadOrtho() {
    LoadPixelMatrix(0.0f, 1.0f, 0.0f, 1.0f);
}

void GL::LoadProjectionMatrix(const Matrix4x4& projection) {
    state().projection = projection;
}

void GL::MultMatrix(const Matrix4x4& matrix) {
    ImmediateState& s = state();
    // Multiplied on the right, so the new matrix acts on vertices before the transforms already
    // loaded.
    s.modelview = s.modelview * matrix;
}

Matrix4x4 GL::modelview() {
    return state().modelview;
}

void GL::SetModelview(const Matrix4x4& matrix) {
    state().modelview = matrix;
}

Matrix4x4 GL::projection() {
    return state().projection;
}

void GL::Viewport(const Rect& pixelRect) {
    RenderDevice::SetViewport(pixelRect);
}

void GL::Begin(int mode) {
    ImmediateState& s = state();
    if (s.mode != 0) {
        Debug::LogWarning("GL.Begin inside Begin/End; the open batch is drawn first");
        End();
    }
    if (mode != LINES && mode != LINE_STRIP && mode != TRIANGLES && mode != TRIANGLE_STRIP &&
        mode != QUADS) {
        Debug::LogError("GL.Begin: unknown mode " + std::to_string(mode));
        // The mode is still 0 here, so Vertex3 ignores what follows until a valid Begin.
        return;
    }
    s.mode = mode;
    s.vertices.clear();
}

void GL::Color(const engine::Color& color) {
    state().color = static_cast<engine::Color32>(color);
}

void GL::TexCoord2(float u, float v) {
    state().uv = Vector2(u, v);
}

void GL::Vertex3(float x, float y, float z) {
    ImmediateState& s = state();
    if (s.mode == 0) {
        return;
    }
    s.vertices.push_back({Vector3(x, y, z), s.color, s.uv});
}

void GL::End() {
    ImmediateState& s = state();
    const int mode = s.mode;
    // Reset ahead of the early return, so the batch is closed even when nothing can be drawn.
    s.mode = 0;
    if (mode == 0 || s.vertices.empty() || !RenderDevice::hasContext()) {
        s.vertices.clear();
        return;
    }
    int drawMode = mode;
    std::vector<ImmediateVertex> triangles;
    const std::vector<ImmediateVertex>* list = &s.vertices;
    if (mode == QUADS) {
        // Each quad a, b, c, d becomes a, b, c and c, d, a (winding kept).
        triangles.reserve(s.vertices.size() / 4 * 6);
        // Takes complete groups of four: 10 vertices give 2 quads, or 12 output vertices, and the
        // last 2 are dropped.
        for (std::size_t i = 0; i + 3 < s.vertices.size(); i += 4) {
            const auto& v = s.vertices;
            triangles.insert(triangles.end(), {v[i], v[i + 1], v[i + 2], v[i + 2], v[i + 3], v[i]});
        }
        list = &triangles;
        drawMode = TRIANGLES;
    }
    Ref<Material> material = RenderDevice::immediateMaterial();
    if (!material) {
        material = RenderDevice::BuiltinMaterial("Lines");
    }
    RenderDevice::BeginPass(s.projection);
    RenderDevice::DrawVertices(list->data(), list->size(), drawMode, *material, s.modelview);
    s.vertices.clear();
}

void GL::Clear(bool clearDepth, bool clearColor, const engine::Color& backgroundColor,
               float depth) {
    RenderDevice::Clear(clearColor, clearDepth, backgroundColor, RenderDevice::viewport(), depth);
}

void GL::Flush() {
    if (state().mode != 0) {
        End();
    }
}

}  // namespace engine
