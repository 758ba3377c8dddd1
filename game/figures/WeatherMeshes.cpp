/*
 * Helps build and hand out meshes made of quads. A QuadArrays is sized once for a fixed number of
 * quads, Add fills the slots of one quad, and Finish moves the arrays into a new mesh. NextOf and
 * CameraAxes stand apart from that and keep no state of their own.
 */
#include "game/figures/WeatherMeshes.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace blockbox {

// The caller owns the counter, which only ever goes up; the modulo wraps it, so with 3 meshes a
// counter of 7 gives mesh 1. It advances even when the list is empty and a null mesh is returned.
Ref<Mesh> WeatherMeshes::NextOf(const std::vector<Ref<Mesh>>& meshes, int& nextIndex) {
    const int n = nextIndex;
    nextIndex += 1;
    if (meshes.empty()) {
        return {};
    }
    return meshes[static_cast<std::size_t>(n) % meshes.size()];
}

WeatherMeshes::QuadArrays::QuadArrays(int quads)
    : vertices(static_cast<std::size_t>(quads) * 4),
      normals(static_cast<std::size_t>(quads) * 4),
      uv(static_cast<std::size_t>(quads) * 4),
      uv2(static_cast<std::size_t>(quads) * 4),
      triangles(static_cast<std::size_t>(quads) * 6) {}

// The quad index must lie below the count given to the constructor, as nothing here grows the
// arrays. Quad 2 writes vertices 8 to 11 and triangle entries 12 to 17.
void WeatherMeshes::QuadArrays::Add(int quad, const Vector3 (&corners)[4], const Vector3& normal,
                                    const Vector2& secondUv) {
    static const Vector2 kUv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const int j = quad * 4;
    for (int c = 0; c < 4; ++c) {
        const auto at = static_cast<std::size_t>(j + c);
        vertices[at] = corners[c];
        normals[at] = normal;
        uv[at] = kUv[c];
        uv2[at] = secondUv;
    }
    const auto t = static_cast<std::size_t>(quad) * 6;
    const int order[6] = {j, j + 1, j + 2, j, j + 2, j + 3};
    for (std::size_t i = 0; i < 6; ++i) {
        triangles[t + i] = order[i];
    }
}

// Moves the arrays out, so a QuadArrays can be finished only once and must not be added to
// afterwards. Vertices go in before the triangles that index them, and the bounds are computed
// once the vertices are there.
Ref<Mesh> WeatherMeshes::QuadArrays::Finish(const char* name) {
    Ref<Mesh> mesh = New<Mesh>();
    mesh->name = name;
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    mesh->SetNormals(std::move(normals));
    mesh->SetUV(std::move(uv));
    mesh->SetUV2(std::move(uv2));
    mesh->RecalculateBounds();
    return mesh;
}

void WeatherMeshes::CameraAxes(Vector3& right, Vector3& forward) {
    right = Vector3(1, 0, 0);
    forward = Vector3(0, 0, 1);
    if (Ref<Camera> camera = Camera::main()) {
        right = camera->transform()->right();
        forward = camera->transform()->forward();
    }
}

}  // namespace blockbox
