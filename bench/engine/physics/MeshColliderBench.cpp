// Giving a mesh collider a freshly edited mesh, as a voxel chunk does after every edit:
// the surface of a 16 x 16 column chunk of random heights, concave and convex. The
// sync after the change is included, so the shape is really rebuilt.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/mesh/Mesh.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"

namespace {

using engine::Vector3;

constexpr int kColumns = 16;

// Top faces and the side faces between neighbouring columns of unequal height.
engine::Ref<engine::Mesh> ChunkSurface() {
    engine::Random::InitState(11);
    int heights[kColumns + 2][kColumns + 2] = {};
    for (int x = 1; x <= kColumns; ++x) {
        for (int z = 1; z <= kColumns; ++z) {
            heights[x][z] = engine::Random::Range(1, 17);
        }
    }
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    auto quad = [&](Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
        int base = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), {a, b, c, d});
        triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    for (int x = 1; x <= kColumns; ++x) {
        for (int z = 1; z <= kColumns; ++z) {
            float h = static_cast<float>(heights[x][z]);
            float fx = static_cast<float>(x), fz = static_cast<float>(z);
            quad({fx, h, fz}, {fx, h, fz + 1}, {fx + 1, h, fz + 1}, {fx + 1, h, fz});
            float hx = static_cast<float>(heights[x + 1][z]);
            for (float y = hx; y < h; y += 1.0f) {
                quad({fx + 1, y, fz}, {fx + 1, y + 1, fz}, {fx + 1, y + 1, fz + 1},
                     {fx + 1, y, fz + 1});
            }
            float hz = static_cast<float>(heights[x][z + 1]);
            for (float y = hz; y < h; y += 1.0f) {
                quad({fx, y, fz + 1}, {fx + 1, y, fz + 1}, {fx + 1, y + 1, fz + 1},
                     {fx, y + 1, fz + 1});
            }
        }
    }
    auto mesh = engine::New<engine::Mesh>();
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

void SetChunkMesh(benchmark::State& state, bool convex) {
    auto mesh = ChunkSurface();
    auto object = engine::GameObject::Create("Chunk");
    auto collider = object->AddComponent<engine::MeshCollider>();
    collider->SetConvex(convex);
    std::vector<Vector3> vertices = mesh->vertices();
    for (auto _ : state) {
        mesh->SetVertices(vertices);  // a new mesh version, as after an edit
        collider->SetSharedMesh(mesh);
        engine::Physics::SyncTransforms();
    }
    state.counters["triangles"] = static_cast<double>(mesh->triangles().size() / 3);
    engine::Object::DestroyImmediate(object);
}
BENCHMARK_CAPTURE(SetChunkMesh, concave, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SetChunkMesh, convex, true)->Unit(benchmark::kMicrosecond);

}  // namespace
