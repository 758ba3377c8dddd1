#include "engine/render/GL.h"

namespace engine {

bool GL::invertCulling = false;

void GL::PushMatrix() {}
void GL::PopMatrix() {}
void GL::LoadIdentity() {}
void GL::LoadPixelMatrix() {}
void GL::LoadPixelMatrix(float, float, float, float) {}
void GL::LoadOrtho() {}
void GL::LoadProjectionMatrix(const Matrix4x4&) {}
void GL::MultMatrix(const Matrix4x4&) {}
Matrix4x4 GL::modelview() {
    return Matrix4x4::identity();
}
void GL::SetModelview(const Matrix4x4&) {}
Matrix4x4 GL::projection() {
    return Matrix4x4::identity();
}
void GL::Viewport(const Rect&) {}
void GL::Begin(int) {}
void GL::Color(const engine::Color&) {}
void GL::TexCoord2(float, float) {}
void GL::Vertex3(float, float, float) {}
void GL::End() {}
void GL::Clear(bool, bool, const engine::Color&, float) {}
void GL::Flush() {}

}  // namespace engine
