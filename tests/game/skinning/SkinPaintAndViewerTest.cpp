// Paint volumes that overlap (the nearer centre wins, priority volumes keep theirs), and
// the weight viewer's colours and lines.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "game/skinning/SkinBinder.h"
#include "game/skinning/SkinWeightViewer.h"
#include "tests/game/skinning/TubeModel.h"

using namespace engine;
using namespace blockbox;

namespace {

class SkinPaintAndViewerTest : public ::testing::Test {
protected:
    void SetUp() override { Player::ResetWorld(); }
    void TearDown() override { Player::ResetWorld(); }
};

Ref<GameObject> PaintBox(float centreY, float height) {
    Ref<GameObject> holder = GameObject::Create("Paint");
    holder->AddComponent<BoxCollider>()->SetSize(Vector3(1, height, 1));
    holder->transform()->SetPosition(Vector3(0, centreY, 0));
    return holder;
}

BoneWeight Weights(int b0, float w0, int b1 = 0, float w1 = 0, int b2 = 0, float w2 = 0, int b3 = 0,
                   float w3 = 0) {
    BoneWeight w;
    w.boneIndex0 = b0, w.weight0 = w0, w.boneIndex1 = b1, w.weight1 = w1;
    w.boneIndex2 = b2, w.weight2 = w2, w.boneIndex3 = b3, w.weight3 = w3;
    return w;
}

}  // namespace

TEST_F(SkinPaintAndViewerTest, OverlappingPaintGoesToTheNearerCentreAndPriorityKeepsItsPoints) {
    skintest::TubeModel tube = skintest::MakeTube(12, 8, 3);  // rows every 1/6, one at y = 1
    SkinBinder binder(tube.model, tube.rig, std::nullopt, std::nullopt, false, true, "", -1, 0, "",
                      "");
    binder.AddPaintVolumes("J1", PaintBox(0.8f, 1.0f), false, false, false, std::nullopt);
    binder.AddPaintVolumes("J2", PaintBox(1.2f, 1.0f), false, false, false, std::nullopt);
    binder.AddPaintVolumes("J3", PaintBox(0.2f, 0.3f), true, false, false, std::nullopt);
    binder.AddPaintVolumes("J0", PaintBox(0.3f, 0.4f), false, false, false, std::nullopt);
    binder.Run(false, false, true, nullptr, nullptr, true, true, 0.25f, 0.25f, true, true, true,
               true, true);
    for (const MeshPoint& point : binder.jobs[0].points) {
        const float y = point.position.y;
        int expected = -1;
        if (y >= 0.05f && y <= 0.35f) {
            expected = 3;  // the priority box, whatever came later
        } else if (y >= 0.1f && y <= 0.5f) {
            expected = 0;
        } else if (y >= 0.3f && y <= 1.0f) {
            expected = 1;  // exactly on the middle plane the first claim stays
        } else if (y > 1.0f && y <= 1.7f) {
            expected = 2;
        }
        EXPECT_EQ(point.forcedNode, expected) << "point at height " << y;
        if (expected >= 0) {
            EXPECT_EQ(point.influences.front(), expected) << "point at height " << y;
        }
    }
}

TEST_F(SkinPaintAndViewerTest, AChainGetsThreeDifferentColoursInEveryRun) {
    skintest::TubeModel tube = skintest::MakeTube(4, 6, 5);
    Ref<GameObject> holder = GameObject::Create("Viewer");
    auto viewer = holder->AddComponent<SkinWeightViewer>();
    std::vector<Ref<Transform>> bones = tube.chain;
    std::vector<int> colours(bones.size(), -1), visited;
    viewer->AssignBoneColours(*bones[0], visited, 0, -1, -1, bones, colours);
    for (std::size_t k = 0; k + 2 < colours.size(); ++k) {
        EXPECT_NE(colours[k], colours[k + 1]);
        EXPECT_NE(colours[k], colours[k + 2]);
        EXPECT_NE(colours[k + 1], colours[k + 2]);
    }
    EXPECT_EQ(visited.size(), bones.size());
}

TEST_F(SkinPaintAndViewerTest, OnlyBordersOfRegionsAreDrawnInTheDominantBonesColour) {
    Ref<GameObject> root = GameObject::Create("Model");
    Ref<GameObject> a = GameObject::Create("A");
    Ref<GameObject> b = GameObject::Create("B");
    a->transform()->SetParent(root->transform(), false);
    b->transform()->SetParent(a->transform(), false);
    auto mesh = New<Mesh>();
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    mesh->SetTriangles({0, 1, 2, 1, 3, 2});
    // Vertex 0: four equal weights, so bone index 0 dominates; vertex 3 belongs to bone 1.
    mesh->SetBoneWeights({Weights(0, 0.25f, 1, 0.25f, 1, 0.25f, 1, 0.25f), Weights(0, 1),
                          Weights(0, 0.6f, 1, 0.4f), Weights(0, 0.1f, 1, 0.9f)});
    mesh->SetBindposes({Matrix4x4::identity(), Matrix4x4::identity()});
    auto renderer = root->AddComponent<SkinnedMeshRenderer>();
    renderer->SetSharedMesh(mesh);
    renderer->bones = {a->transform(), b->transform()};
    auto viewer = root->AddComponent<SkinWeightViewer>();

    const std::vector<SixFloatRecord> lines = viewer->BuildLines();
    // The first triangle lies in bone A's region and is hidden; of the second only edge 1-2
    // joins two vertices of one bone.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].startY, 1.0f);  // from vertex 2 to vertex 1
    EXPECT_EQ(lines[0].endX, 1.0f);
    std::vector<int> colours(2, -1), visited;
    viewer->AssignBoneColours(*a->transform(), visited, 0, -1, -1, renderer->bones, colours);
    EXPECT_EQ(lines[0].colourIndex, colours[0]);

    viewer->hideSolidTriangles = false;
    viewer->markerSize = 1.0f;
    viewer->drawBoneLines = true;
    // 3 + 1 edges, and per vertex two marker lines and one line to its bone.
    EXPECT_EQ(viewer->BuildLines().size(), 4u + 4u * 3u);
    viewer->onlyNode = 1;
    EXPECT_EQ(viewer->BuildLines().size(), 3u);  // vertex 3's marker and bone line only
}
