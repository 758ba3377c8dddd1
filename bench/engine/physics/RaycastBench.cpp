// Ray casts against 1,000 piece colliders (each a 12-triangle mesh collider: a scaled,
// turned cube, as the game's pieces are) scattered over a grid, next to the floor to beat:
// a brute-force Möller–Trumbore loop over the same triangles, already in world space.
// Both answer the same rays, aimed down at the board from above like touches.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/mesh/Mesh.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/ShapeGeometry.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

// With 12 triangles per piece, the brute-force loop has 12,000 triangles to test for each ray.
constexpr int kPieces = 1000;
constexpr int kRays = 4096;

// Builds a cube of side 1 centred on the origin. Faces do not share corners, so it has 24 vertices
// and 36 indices.
engine::Ref<engine::Mesh> CubeMesh() {
    // Six faces of four corners; two clockwise (from outside) triangles each.
    const Vector3 normals[6] = {Vector3::right(), Vector3::left(),    Vector3::up(),
                                Vector3::down(),  Vector3::forward(), Vector3::back()};
    const Vector3 ups[6] = {Vector3::up(),   Vector3::up(), Vector3::forward(),
                            Vector3::back(), Vector3::up(), Vector3::up()};
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    for (int face = 0; face < 6; ++face) {
        Vector3 n = normals[face] * 0.5f;
        Vector3 v = ups[face] * 0.5f;
        // The cross product gives the second edge direction of the face, so n ± u ± v are its
        // corners. For the right face n is (0.5, 0, 0), and every corner has x = 0.5 with y and z
        // at ±0.5.
        Vector3 u = Vector3::Cross(normals[face], ups[face]) * 0.5f;
        int base = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), {n - u - v, n + u - v, n - u + v, n + u + v});
        // Corners 0 and 3 lie on opposite ends of a diagonal, and the two triangles share it to
        // cover the square.
        for (auto [a, b, c] : {std::tuple{0, 2, 3}, std::tuple{0, 3, 1}}) {
            Vector3 normal = Vector3::Cross(vertices[base + b] - vertices[base + a],
                                            vertices[base + c] - vertices[base + a]);
            // Compares the winding with the face normal and turns the triangle round if they
            // oppose. On the right face the edges (0, 1, 0) and (0, 1, 1) give (1, 0, 0), which
            // agrees, so the order stays.
            if (Vector3::Dot(normal, normals[face]) < 0.0f) {
                std::swap(b, c);
            }
            triangles.insert(triangles.end(), {base + a, base + b, base + c});
        }
    }
    auto mesh = engine::New<engine::Mesh>();
    mesh->SetVertices(vertices);
    mesh->SetTriangles(triangles);
    return mesh;
}

// Holds the same pieces twice: as colliders in the physics world and as plain world-space
// triangles for BruteForce. The benchmarks share one instance, so a change made by one is seen by
// those that run later.
struct Scene {
    std::vector<engine::Ref<engine::Transform>> pieces;
    std::vector<Vector3> worldTriangles;  // three corners per triangle, every piece
    std::vector<engine::Ray> rays;

    Scene() {
        // A fixed seed repeats the same board and rays from run to run, which keeps timings
        // comparable.
        engine::Random::InitState(7);
        auto mesh = CubeMesh();
        // 40 x 25 cells of 1.2 m; pieces of varied size, some stacked, a quarter turned.
        for (int i = 0; i < kPieces; ++i) {
            auto object = engine::GameObject::Create("Piece");
            auto transform = object->transform();
            Vector3 scale(engine::Random::Range(0.4f, 1.1f), engine::Random::Range(0.2f, 1.0f),
                          engine::Random::Range(0.4f, 1.1f));
            // The index is split into column and row: piece 41 is column 1, row 1, at x = -22.8
            // and z = -13.8.
            float x = (i % 40) * 1.2f - 24.0f;
            float z = (i / 40) * 1.2f - 15.0f;
            // Half the height rests the piece on y = 0, and a raised one sits 1 higher. A height
            // of 0.6 gives y = 0.3 or 1.3.
            float y = scale.y * 0.5f + (engine::Random::Range(0, 4) == 0 ? 1.0f : 0.0f);
            transform->SetPosition({x, y, z});
            transform->SetRotation(
                Quaternion::Euler(0.0f, 90.0f * engine::Random::Range(0, 4), 0.0f));
            transform->SetLocalScale(scale);
            object->AddComponent<engine::MeshCollider>()->SetSharedMesh(mesh);
            pieces.push_back(transform);
            std::vector<int> corners = mesh->triangles();
            for (int corner : corners) {
                // Must come after position, rotation and scale are set, since the corners are
                // stored in world space and do not follow the transform later.
                worldTriangles.push_back(transform->TransformPoint(mesh->vertices()[corner]));
            }
        }
        for (int i = 0; i < kRays; ++i) {
            Vector3 eye(engine::Random::Range(-10.0f, 10.0f), 20.0f,
                        engine::Random::Range(-30.0f, -20.0f));
            // Targets reach a little past the outermost pieces, so rays can miss the board as well
            // as hit it.
            Vector3 target(engine::Random::Range(-26.0f, 26.0f), 0.0f,
                           engine::Random::Range(-17.0f, 17.0f));
            rays.emplace_back(eye, target - eye);
        }
        // Runs last because it needs the colliders, the triangles and the rays all in place.
        CheckAgreement();
    }

    // The nearest hit over every triangle; infinity when nothing is hit.
    float BruteForce(const engine::Ray& ray) const {
        // Starting from infinity lets the first hit win the comparison, and leaves infinity as the
        // answer for a miss, which CheckAgreement tests for.
        float best = std::numeric_limits<float>::infinity();
        for (std::size_t t = 0; t < worldTriangles.size(); t += 3) {
            float distance, u, v;
            if (engine::geometry::RayTriangle(ray.origin, ray.direction, worldTriangles[t],
                                              worldTriangles[t + 1], worldTriangles[t + 2],
                                              distance, u, v) &&
                distance < best) {
                best = distance;
            }
        }
        return best;
    }

    void CheckAgreement() const {
        int hits = 0;
        for (const engine::Ray& ray : rays) {
            engine::RaycastHit hit;
            bool found = engine::Physics::Raycast(ray, hit);
            float expected = BruteForce(ray);
            // Two hits may differ by less than 0.001, and two misses agree. A hit on one side only
            // fails either way, since the difference from infinity is never below the limit.
            bool same = found ? std::fabs(hit.distance - expected) < 1e-3f : std::isinf(expected);
            if (!same) {
                std::fprintf(stderr, "ray cast and brute force disagree: %f vs %f\n",
                             found ? hit.distance : -1.0f, expected);
                // Stops the whole program, so no timing is reported for ray casts that give wrong
                // answers.
                std::abort();
            }
            hits += found ? 1 : 0;
        }
        std::fprintf(stderr, "%d of %d rays hit a piece; both methods agree on all\n", hits, kRays);
    }
};

Scene& TheScene() {
    // Built on first use and kept until the process ends. The library calls a benchmark function
    // repeatedly to settle the iteration count, and without the static each call would add another
    // 1,000 pieces.
    static Scene* scene = new Scene();
    return *scene;
}

void BM_Raycast_Bullet(benchmark::State& state) {
    Scene& scene = TheScene();
    std::size_t next = 0;
    for (auto _ : state) {
        engine::RaycastHit hit;
        benchmark::DoNotOptimize(engine::Physics::Raycast(scene.rays[next], hit));
        next = (next + 1) % scene.rays.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Raycast_Bullet);

void BM_Raycast_BruteForceFloor(benchmark::State& state) {
    Scene& scene = TheScene();
    std::size_t next = 0;
    for (auto _ : state) {
        // Has no early exit: each ray visits all the triangles, hit or miss.
        benchmark::DoNotOptimize(scene.BruteForce(scene.rays[next]));
        next = (next + 1) % scene.rays.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Raycast_BruteForceFloor);

void BM_RaycastAll_Bullet(benchmark::State& state) {
    Scene& scene = TheScene();
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Physics::RaycastAll(scene.rays[next]));
        next = (next + 1) % scene.rays.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RaycastAll_Bullet);

// A piece moved before each ray: the sync of one collider plus the cast.
void BM_Raycast_AfterMovingAPiece(benchmark::State& state) {
    Scene& scene = TheScene();
    std::size_t next = 0;
    for (auto _ : state) {
        // The counter is left unwrapped here because pieces and rays wrap at different lengths: at
        // 1,000 it is piece 0 again, but with ray 1,000.
        auto& piece = scene.pieces[next % scene.pieces.size()];
        Vector3 position = piece->position();
        // Changes the shared scene while worldTriangles keeps the starting pose, so a comparison
        // with BruteForce is only valid before this benchmark has run.
        piece->SetPosition(position + Vector3(0.0f, (next & 1) ? 0.01f : -0.01f, 0.0f));
        engine::RaycastHit hit;
        benchmark::DoNotOptimize(
            engine::Physics::Raycast(scene.rays[next % scene.rays.size()], hit));
        ++next;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Raycast_AfterMovingAPiece);

void BM_SphereCast_Bullet(benchmark::State& state) {
    Scene& scene = TheScene();
    std::size_t next = 0;
    for (auto _ : state) {
        engine::RaycastHit hit;
        benchmark::DoNotOptimize(engine::Physics::SphereCast(scene.rays[next], 0.2f, hit));
        next = (next + 1) % scene.rays.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SphereCast_Bullet);

// What every query pays first: checking 1,000 colliders for moved transforms.
void BM_SyncUnchanged(benchmark::State& state) {
    // Called only so that the colliders exist; nothing in the loop moves them.
    TheScene();
    for (auto _ : state) {
        engine::Physics::SyncTransforms();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SyncUnchanged);

}  // namespace

BENCHMARK_MAIN();
