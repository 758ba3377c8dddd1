// Mesh data, the built-in shapes' layout, and a mesh filter's own copy.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/mesh/PrimitiveMeshes.h"
#include "tests/support/TestSupport.h"

using namespace engine;

// Resets the world on both sides of a test, so that objects left by one test do not carry over
// into the next.
class MeshTest : public ::testing::Test {
protected:
    void SetUp() override { Player::ResetWorld(); }
    void TearDown() override { Player::ResetWorld(); }
};

TEST_F(MeshTest, CubeHas24VerticesAnd12TrianglesFacingOutInAFixedFaceOrder) {
    auto cube = PrimitiveMeshes::Get(PrimitiveType::Cube);
    // Six faces of four vertices: a corner is stored three times because each of its faces needs
    // its own normal and uv there.
    ASSERT_EQ(cube->vertexCount(), 24);
    const auto triangles = cube->triangles();
    ASSERT_EQ(triangles.size(), 36u);
    // This order is part of the contract: it matches the number that CubeFaceOfTriangle returns
    // and the order of the vertex blocks, for example 0 for forward and 5 for right.
    const Vector3 faceNormals[6] = {Vector3::forward(), Vector3::up(),   Vector3::back(),
                                    Vector3::down(),    Vector3::left(), Vector3::right()};
    for (int t = 0; t < 12; ++t) {
        const Vector3 a = cube->vertices()[triangles[t * 3]];
        const Vector3 b = cube->vertices()[triangles[t * 3 + 1]];
        const Vector3 c = cube->vertices()[triangles[t * 3 + 2]];
        // The normal comes from the winding alone. Reversing two of the indices would flip it and
        // fail the comparison below.
        const Vector3 n = Vector3::Cross(b - a, c - a).normalized();
        const int face = PrimitiveMeshes::CubeFaceOfTriangle(t);
        EXPECT_TRUE(n == faceNormals[face]) << "triangle " << t;
        // Every corner of the triangle is on that face and uses that face's 4 vertices.
        for (int k = 0; k < 3; ++k) {
            // Vertices lie in blocks of four per face, so index 9 belongs to face 9 / 4 = 2, the
            // back.
            EXPECT_EQ(triangles[t * 3 + k] / 4, face);
            EXPECT_TRUE(cube->normals()[triangles[t * 3 + k]] == faceNormals[face]);
        }
    }
    // uv covers 0..1 on each face.
    for (int face = 0; face < 6; ++face) {
        // Both start at the opposite end of the range, so they reach (0, 0) and (1, 1) only if the
        // face's uv values really go there.
        Vector2 low(1, 1), high(0, 0);
        for (int v = face * 4; v < face * 4 + 4; ++v) {
            low = Vector2::Min(low, cube->uv()[v]);
            high = Vector2::Max(high, cube->uv()[v]);
        }
        EXPECT_TRUE(low == Vector2(0, 0) && high == Vector2(1, 1)) << "face " << face;
    }
    EXPECT_TRUE(cube->bounds().size() == Vector3::one());
}

TEST_F(MeshTest, RecalculateNormalsOfTheCubePointOutwards) {
    // This test changes the mesh, so it works on one from Create; the tests that only read use
    // Get.
    auto mesh = PrimitiveMeshes::Create(PrimitiveType::Cube);
    // A copy, since auto drops any reference: clearing the normals below must not empty the
    // expected values too.
    const auto original = mesh->normals();
    mesh->SetNormals({});
    mesh->RecalculateNormals();
    ASSERT_EQ(mesh->normals().size(), 24u);
    for (int i = 0; i < 24; ++i) {
        // No vertex is shared between cube faces, so there is nothing to average and each normal
        // must equal its face's direction again.
        EXPECT_TRUE(mesh->normals()[i] == original[i]) << i;
    }
}

TEST_F(MeshTest, SharedVerticesGetTheAverageNormalAndBoundsFollowTheVertices) {
    // A roof: two slopes meeting at a ridge along z; the ridge vertices are shared.
    auto roof = New<Mesh>();
    // Vertices 0 and 4 are the left eave, 3 and 5 the right eave, and 1 and 2 the ridge.
    roof->SetVertices({{-1, 0, 0}, {0, 1, 0}, {0, 1, 1}, {1, 0, 0}, {-1, 0, 1}, {1, 0, 1}});
    // The first two triangles form the left slope and the last two the right one. For 0, 4, 1 the
    // cross product is (0, 0, 1) x (1, 1, 0) = (-1, 1, 0), which points up and left.
    roof->SetTriangles({0, 4, 1, 1, 4, 2, 3, 1, 5, 5, 1, 2});
    roof->RecalculateNormals();
    // Both slopes are at 45 degrees, so their unit normals have components of about 0.707. On the
    // ridge the x parts of the two slopes cancel, which leaves (0, 1, 0) after normalising.
    const float h = std::sqrt(0.5f);
    const Vector3 expected[6] = {{-h, h, 0}, {0, 1, 0},  {0, 1, 0},
                                 {h, h, 0},  {-h, h, 0}, {h, h, 0}};
    ASSERT_EQ(roof->normals().size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(roof->normals()[i] == expected[i]) << i;
    }
    // The bounds already fit here although RecalculateBounds has not been called.
    EXPECT_TRUE(roof->bounds().center == Vector3(0, 0.5f, 0.5f));
    EXPECT_TRUE(roof->bounds().size() == Vector3(2, 1, 1));

    // New vertices keep the old bounds until they are recalculated.
    std::vector<Vector3> moved = roof->vertices();
    for (Vector3& v : moved) {
        v += Vector3(10, 0, 0);
    }
    roof->SetVertices(moved);
    EXPECT_TRUE(roof->bounds().center == Vector3(0, 0.5f, 0.5f));
    roof->RecalculateBounds();
    EXPECT_TRUE(roof->bounds().center == Vector3(10, 0.5f, 0.5f));
    EXPECT_TRUE(roof->bounds().size() == Vector3(2, 1, 1));
}

TEST_F(MeshTest, OtherPrimitivesAreClosedAndFaceOut) {
    for (PrimitiveType type :
         {PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder}) {
        auto mesh = PrimitiveMeshes::Get(type);
        const auto triangles = mesh->triangles();
        ASSERT_FALSE(triangles.empty());
        for (std::size_t i = 0; i < triangles.size(); i += 3) {
            const Vector3 a = mesh->vertices()[triangles[i]];
            const Vector3 b = mesh->vertices()[triangles[i + 1]];
            const Vector3 c = mesh->vertices()[triangles[i + 2]];
            const Vector3 centre = (a + b + c) / 3.0f;
            // For a convex shape around the origin, an outward normal points the same way as the
            // triangle's centre, so the dot product is positive. Zero is let through because a
            // triangle without area has a zero cross product.
            EXPECT_GE(Vector3::Dot(Vector3::Cross(b - a, c - a), centre), 0.0f)
                << mesh->name << " triangle " << i / 3;
        }
    }
    EXPECT_TRUE(PrimitiveMeshes::Get(PrimitiveType::Sphere)->bounds().size() == Vector3::one());
    EXPECT_TRUE(PrimitiveMeshes::Get(PrimitiveType::Capsule)->bounds().size() == Vector3(1, 2, 1));
    EXPECT_TRUE(PrimitiveMeshes::Get(PrimitiveType::Plane)->bounds().size() == Vector3(10, 0, 10));
    // 121 is 11 * 11, the vertices of a grid with ten cells along each side.
    EXPECT_EQ(PrimitiveMeshes::Get(PrimitiveType::Plane)->vertexCount(), 121);
}

TEST_F(MeshTest, SetTrianglesRefusesBadIndexLists) {
    auto mesh = New<Mesh>();
    mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    testsupport::LogCapture log;
    // Three vertices allow the indices 0 to 2, so 3 is out of range. A refused list logs one error
    // and leaves the mesh without triangles.
    mesh->SetTriangles({0, 1, 3});
    EXPECT_TRUE(mesh->triangles().empty());
    // Two indices do not make a whole triangle.
    mesh->SetTriangles({0, 1});
    EXPECT_TRUE(mesh->triangles().empty());
    mesh->SetTriangles({0, 1, 2}, 1);  // no such sub-mesh
    EXPECT_EQ(log.Count(LogType::Error), 3);
    // The earlier refusals do not block a valid list, and the bounds checked below cover the three
    // vertices.
    mesh->SetTriangles({0, 1, 2});
    EXPECT_EQ(mesh->GetTriangles(0).size(), 3u);
    EXPECT_TRUE(mesh->bounds().size() == Vector3(1, 1, 0));
}

TEST_F(MeshTest, SubMeshesKeepTheirOwnTriangles) {
    auto mesh = New<Mesh>();
    mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}});
    // The count has to be raised first: with the default of one sub-mesh, setting triangles for
    // index 1 is refused.
    mesh->SetSubMeshCount(2);
    mesh->SetTriangles({0, 1, 2}, 0);
    mesh->SetTriangles({2, 1, 3}, 1);
    EXPECT_EQ(mesh->subMeshCount(), 2);
    EXPECT_EQ(mesh->GetTriangles(1), (std::vector<int>{2, 1, 3}));
    // triangles() joins the lists in sub-mesh order, while GetTriangles returns just one of them.
    EXPECT_EQ(mesh->triangles(), (std::vector<int>{0, 1, 2, 2, 1, 3}));
    const auto before = mesh->version();
    mesh->Clear();
    // Clearing counts as a change, so anything that remembers the version can tell that its data
    // is stale.
    EXPECT_GT(mesh->version(), before);
    EXPECT_EQ(mesh->vertexCount(), 0);
    EXPECT_EQ(mesh->subMeshCount(), 1);
}

TEST_F(MeshTest, CombineMeshesAppliesMatricesAndKeepsOrMergesSubMeshes) {
    auto quad = PrimitiveMeshes::Create(PrimitiveType::Quad);
    quad->SetColors(std::vector<Color32>(4, Color32(1, 2, 3, 4)));
    auto cube = PrimitiveMeshes::Create(PrimitiveType::Cube);
    // Scaled by 2 and then moved by 10, the unit cube reaches from 9 to 11 in x and from -1 to 1
    // in y and z.
    const Matrix4x4 moved =
        Matrix4x4::TRS(Vector3(10, 0, 0), Quaternion::identity(), Vector3(2, 2, 2));

    auto merged = New<Mesh>();
    merged->CombineMeshes({{quad, Matrix4x4::identity(), 0}, {cube, moved, 0}}, true);
    EXPECT_EQ(merged->vertexCount(), 28);
    EXPECT_EQ(merged->subMeshCount(), 1);
    EXPECT_EQ(merged->triangles().size(), 6u + 36u);
    // The quad's four vertices come first, so the cube's first vertex lands at index 4, already
    // transformed.
    EXPECT_TRUE(merged->vertices()[4] == moved.MultiplyPoint3x4(cube->vertices()[0]));
    // The quad fills the first six indices. Those of the cube follow, raised by 4 to point at its
    // vertices in their new place.
    EXPECT_EQ(merged->triangles()[6], 4 + cube->triangles()[0]);
    // Colours from the quad; white filled in for the cube that had none.
    ASSERT_EQ(merged->colors32().size(), 28u);
    EXPECT_EQ(merged->colors32()[0], Color32(1, 2, 3, 4));
    EXPECT_EQ(merged->colors32()[10], Color32(255, 255, 255, 255));
    EXPECT_TRUE(merged->bounds().max() == Vector3(11, 1, 1));

    auto separate = New<Mesh>();
    separate->CombineMeshes({{quad, Matrix4x4::identity(), 0}, {cube, moved, 0}}, false);
    // With merging off, each source keeps its own sub-mesh in the order given, so the cube becomes
    // number 1.
    EXPECT_EQ(separate->subMeshCount(), 2);
    EXPECT_EQ(separate->GetTriangles(1).size(), 36u);

    // A mirroring matrix keeps faces pointing out.
    auto mirrored = New<Mesh>();
    mirrored->CombineMeshes({{cube, Matrix4x4::Scale(Vector3(-1, 1, 1)), 0}});
    const auto& t = mirrored->triangles();
    const auto& v = mirrored->vertices();
    // Negating x reverses the winding, so two indices of each triangle must be swapped to keep the
    // normal outward. The cube is centred on the origin, so an outward normal has a positive dot
    // product with a corner of its face.
    const Vector3 n = Vector3::Cross(v[t[1]] - v[t[0]], v[t[2]] - v[t[0]]);
    EXPECT_GT(Vector3::Dot(n, v[t[0]]), 0.0f);
}

TEST_F(MeshTest, MeshFilterMeshIsAPerObjectCopyOnFirstAccess) {
    auto shared = PrimitiveMeshes::Get(PrimitiveType::Cube);
    auto a = GameObject::Create("A");
    auto b = GameObject::Create("B");
    a->AddComponent<MeshFilter>()->SetSharedMesh(shared);
    b->AddComponent<MeshFilter>()->SetSharedMesh(shared);
    auto filterA = a->GetComponent<MeshFilter>();
    EXPECT_EQ(filterA->sharedMesh(), shared);
    // The first call to mesh() makes a copy and puts it in the filter in place of the shared mesh,
    // which is why sharedMesh() returns the copy from then on.
    Ref<Mesh> own = filterA->mesh();
    EXPECT_NE(own, shared);
    EXPECT_EQ(filterA->mesh(), own);  // the same copy next time
    EXPECT_EQ(filterA->sharedMesh(), own);
    own->SetVertices(std::vector<Vector3>(24, Vector3::zero()));
    // Flattening the copy must leave the source alone, so its first vertex is compared with that
    // of a newly created cube.
    EXPECT_EQ(shared->vertices()[0], PrimitiveMeshes::Create(PrimitiveType::Cube)->vertices()[0]);
    EXPECT_EQ(b->GetComponent<MeshFilter>()->sharedMesh(), shared);

    // A clone shares the copy until it asks for its own.
    auto clone = Instantiate(a);
    auto cloneFilter = clone->GetComponent<MeshFilter>();
    EXPECT_EQ(cloneFilter->sharedMesh(), own);
    EXPECT_NE(cloneFilter->mesh(), own);
}

// New positions or normals of the same count keep the layout (the renderer then sends only
// those streams); any other change, or another count, is a new layout.
TEST_F(MeshTest, OnlySameCountPositionsAndNormalsKeepTheLayout) {
    const std::vector<Vector3> three = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    const std::vector<Vector3> four = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    // One row per kind of change, applied to a newly built mesh. The lambdas capture nothing, so
    // they convert to the plain function pointer.
    const struct {
        const char* change;
        void (*apply)(Mesh&, const std::vector<Vector3>&, const std::vector<Vector3>&);
        bool keepsLayout;
    } cases[] = {
        {"same-count positions", [](Mesh& m, auto& t, auto&) { m.SetVertices(t); }, true},
        {"same-count normals", [](Mesh& m, auto& t, auto&) { m.SetNormals(t); }, true},
        {"more positions", [](Mesh& m, auto&, auto& f) { m.SetVertices(f); }, false},
        {"fewer normals", [](Mesh& m, auto&, auto&) { m.SetNormals({}); }, false},
        {"triangles",
         [](Mesh& m, auto&, auto&) {
             m.SetTriangles({0, 2, 1});
         },
         false},
        {"uv",
         [](Mesh& m, auto&, auto&) {
             m.SetUV({{0, 0}, {1, 0}, {0, 1}});
         },
         false},
    };
    for (const auto& c : cases) {
        auto mesh = New<Mesh>();
        mesh->SetVertices(three);
        // The positions double as normals here, since only their count matters to the layout.
        mesh->SetNormals(three);
        mesh->SetTriangles({0, 1, 2});
        // Both numbers are read after the setup, so that only the row's change can move them.
        const auto version = mesh->version();
        const auto layout = mesh->layoutVersion();
        c.apply(*mesh, three, four);
        EXPECT_GT(mesh->version(), version) << c.change;
        EXPECT_EQ(mesh->layoutVersion() == layout, c.keepsLayout) << c.change;
    }
    // A swap hands back the old buffer.
    auto mesh = New<Mesh>();
    mesh->SetVertices(three);
    std::vector<Vector3> buffer(3, Vector3(5, 5, 5));
    mesh->SwapVertices(buffer);
    EXPECT_TRUE(buffer[1] == Vector3(1, 0, 0));
    EXPECT_TRUE(mesh->vertices()[1] == Vector3(5, 5, 5));
}
