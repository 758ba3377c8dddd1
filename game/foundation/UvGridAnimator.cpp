/*
 * Rewrites both coordinate sets of a tile's mesh every frame: the first picks the animation cell,
 * the second encodes which sides have a neighbour. Start caches the mesh and sizes the two working
 * arrays that the Place methods fill, so it has to run before Update. The vertex numbers 4 to 7
 * are fixed throughout, so the mesh needs the corner order that TileMesh builds.
 */
#include "game/foundation/UvGridAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/time/Time.h"
#include "game/foundation/FoundationMediaNames.h"

namespace blockbox {

using namespace engine;

namespace {

// For each side: its two face vertices and the opposite side's two.
constexpr std::array<std::array<int, 4>, 4> kSides = {{
    {4, 6, 7, 5},
    {7, 5, 4, 6},
    {5, 6, 7, 4},
    {4, 7, 6, 5},
}};

}  // namespace

Ref<Mesh> UvGridAnimator::TileMesh() {
    Ref<Mesh> mesh = PrimitiveMeshes::Create(PrimitiveType::Cube);
    // The cube's top face comes as 4 bottom-left, 5 bottom-right, 6 top-left, 7 top-right
    // (seen from above, top = +z); the animator wants 4 top-right, 5 bottom-left, 7
    // bottom-right.
    constexpr std::array<int, 8> from = {0, 1, 2, 3, 7, 4, 6, 5};
    std::vector<Vector3> vertices = mesh->vertices();
    std::vector<Vector3> normals = mesh->normals();
    std::vector<Vector2> uv = mesh->uv();
    std::vector<int> triangles = mesh->triangles();
    // The inverse of from: new vertex 4 takes old vertex 7, so to[7] is 4 and triangles that named
    // 7 must now name 4.
    std::array<int, 8> to{};
    for (int i = 0; i < 8; ++i) {
        to[static_cast<std::size_t>(from[static_cast<std::size_t>(i)])] = i;
        // Reads from the untouched mesh, because the local copy is already partly overwritten.
        vertices[static_cast<std::size_t>(i)] =
            mesh->vertices()[static_cast<std::size_t>(from[static_cast<std::size_t>(i)])];
        normals[static_cast<std::size_t>(i)] =
            mesh->normals()[static_cast<std::size_t>(from[static_cast<std::size_t>(i)])];
        uv[static_cast<std::size_t>(i)] =
            mesh->uv()[static_cast<std::size_t>(from[static_cast<std::size_t>(i)])];
    }
    for (int& index : triangles) {
        // Vertices from 8 up have not moved, so their indices stay valid.
        if (index < 8) {
            index = to[static_cast<std::size_t>(index)];
        }
    }
    Ref<Mesh> tile = New<Mesh>();
    tile->SetVertices(std::move(vertices));
    tile->SetNormals(std::move(normals));
    tile->SetUV(std::move(uv));
    tile->SetTriangles(std::move(triangles));
    tile->RecalculateBounds();
    tile->name = "GridTile";
    return tile;
}

void UvGridAnimator::Start() {
    neighbours = {false, false, false, false};
    mesh = GetComponent<MeshFilter>()->mesh();
    uv = mesh->uv();
    // Copied for its length only; the values are zeroed before use.
    uv2 = mesh->uv();
    for (Vector2& point : uv2) {
        point = Vector2::zero();
    }
    mesh->SetUV2(uv2);
}

int UvGridAnimator::CellAt(float time) const {
    // At 10 fps, 1.75 s gives 17, and 17 % 16 wraps to cell 1.
    return static_cast<int>(time * fps) % (columns * rows);
}

void UvGridAnimator::PlaceCell(int number) {
    const float x = static_cast<float>(number % columns) * cellStep;
    // Row 0 lies at the top of the texture, where v is 1, so rows count downwards. Cell 5 is
    // column 1, row 1: its top-left corner is (0.25, 0.75) and its bottom-right (0.5, 0.5).
    const float y = 1.0f - static_cast<float>(number / columns) * cellStep;
    for (std::size_t i = 0; i < uv.size(); ++i) {
        uv[i] = Vector2::zero();
    }
    uv[6] = Vector2(x, y);
    uv[4] = Vector2(x + cellStep, y);
    uv[5] = Vector2(x, y - cellStep);
    uv[7] = Vector2(x + cellStep, y - cellStep);
}

void UvGridAnimator::ProbeNeighbours() {
    const Transform& transform = *gameObjectPtr()->transformPtr();
    const std::vector<Vector3>& vertices = mesh->vertices();
    // Working in world space makes the probes follow the tile's rotation.
    auto world = [&](int index) {
        return transform.TransformPoint(vertices[static_cast<std::size_t>(index)]);
    };
    const Vector3 origin = transform.position();
    for (std::size_t side = 0; side < kSides.size(); ++side) {
        const auto& [a0, a1, b0, b1] = kSides[side];
        const Vector3 a = (world(a0) + world(a1)) * 0.5f;
        const Vector3 b = (world(b0) + world(b1)) * 0.5f;
        // Points from the middle of the face towards the middle of edge a. The ray itself starts
        // at the object's position; on an unscaled unit tile the edge is 0.5 away, so a 0.6 probe
        // reaches 0.1 beyond it.
        const Vector3 direction = (a - (a + b) * 0.5f).normalized();
        RaycastHit hit;
        // A mesh laid out otherwise can give a side no direction: nothing is probed there.
        neighbours[side] =
            direction != Vector3::zero() && Physics::Raycast(origin, direction, hit, probeLength) &&
            hit.collider &&
            hit.collider->gameObjectPtr()->name != FoundationMediaNames::tileGroundName;
    }
}

void UvGridAnimator::PlaceNeighbourCode() {
    // The weights 0.1 and 0.2 give each pair of sides four distinct sums: 0, 0.1, 0.2 or 0.3 when
    // both touch.
    const float u = (neighbours[2] ? 0.1f : 0.0f) + (neighbours[3] ? 0.2f : 0.0f);
    const float v = (neighbours[0] ? 0.1f : 0.0f) + (neighbours[1] ? 0.2f : 0.0f);
    for (std::size_t i = 0; i < uv2.size(); ++i) {
        uv2[i] = i >= 4 && i <= 7 ? Vector2(u, v) : Vector2::zero();
    }
}

void UvGridAnimator::Update() {
    cell = CellAt(Time::time());
    PlaceCell(cell);
    mesh->SetUV(uv);
    // Must precede PlaceNeighbourCode, which reads the flags set here. Probing every frame lets
    // the edges follow neighbours that come or go.
    ProbeNeighbours();
    PlaceNeighbourCode();
    mesh->SetUV2(uv2);
}

}  // namespace blockbox
