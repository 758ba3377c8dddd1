/*
 * Turns the game clock into a frame number, the number into a texture cell, and writes that cell's
 * corners to the quad each Update. Start must run first, as it fetches the mesh and the coordinate
 * array, which needs at least four entries.
 */
#include "game/foundation/UvStripAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/time/Time.h"

namespace blockbox {

using namespace engine;

Ref<Mesh> UvStripAnimator::StripQuad() {
    Ref<Mesh> quad = New<Mesh>();
    quad->name = "StripQuad";
    quad->SetVertices({{-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}});
    quad->SetNormals(std::vector<Vector3>(4, Vector3::back()));
    quad->SetUV({{0, 0}, {1, 1}, {1, 0}, {0, 1}});
    // Both triangles run clockwise seen from -z and share the diagonal 0-1.
    quad->SetTriangles({0, 1, 2, 1, 0, 3});
    quad->RecalculateBounds();
    return quad;
}

void UvStripAnimator::Start() {
    mesh = GetComponent<MeshFilter>()->mesh();
    uv = mesh->uv();
}

int UvStripAnimator::FrameAt(float time) const {
    // At 10 fps, 1.25 s gives 12 % 11 = 1, or frame 12 in the second strip.
    const int number = static_cast<int>(time * fps) % framesPerStrip;
    return firstStrip ? number : number + framesPerStrip;
}

void UvStripAnimator::PlaceFrame(int number) {
    // Frame 12 is column 5, row 1, so x is 0.703125 and y is 0.859375.
    const float x = static_cast<float>(number % columns) * cellSize;
    const float y = 1.0f - static_cast<float>(number / columns) * cellSize;
    uv[2] = Vector2(x, y);
    uv[0] = Vector2(x + cellSize, y);
    uv[1] = Vector2(x, y - cellSize);
    uv[3] = Vector2(x + cellSize, y - cellSize);
}

void UvStripAnimator::Update() {
    frame = FrameAt(Time::time());
    PlaceFrame(frame);
    mesh->SetUV(uv);
}

}  // namespace blockbox
