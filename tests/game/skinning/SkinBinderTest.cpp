// The binder end to end on a tube bound to a chain: the shape of the result (weights,
// bind poses, bounds), the bend of one joint, and the refusals of the pipeline.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "game/skinning/ParallelRanges.h"
#include "game/skinning/SkinBinder.h"
#include "tests/game/skinning/TubeModel.h"

using namespace engine;
using namespace blockbox;
using skintest::MakeTube;
using skintest::TubeModel;

namespace {

// Binds a generated tube to a chain of joints and checks the weights, the bind poses, the bent
// shape and the refusals. MakeBinder prepares the binder, one Run computes the result in its jobs,
// and one Apply hands it to the renderer and empties the jobs. Tests that look at a job or its
// renderer after Apply therefore take them out beforehand.
std::unique_ptr<SkinBinder> MakeBinder(const TubeModel& tube, float defaultRules = 0.4f) {
    return std::make_unique<SkinBinder>(tube.model, tube.rig, std::nullopt, std::nullopt, false,
                                        true, "J0,J1", defaultRules, 0.0f, "J", "J");
}

// The switches are fixed here so that the tests differ only in the progress object and the first
// blend width.
void RunLikeTheGame(SkinBinder& binder, SkinningProgress* progress = nullptr,
                    float blendA = 0.25f) {
    binder.Run(false, false, true, progress, nullptr, true, true, blendA, 0.25f, true, true, true,
               true, true);
}

std::vector<float> WeightsOf(const BoneWeight& w) {
    return {w.weight0, w.weight1, w.weight2, w.weight3};
}

class SkinBinderTest : public ::testing::Test {
protected:
    // The world is shared by all tests, so it is emptied both before and after each one.
    void SetUp() override { Player::ResetWorld(); }
    void TearDown() override { Player::ResetWorld(); }
};

}  // namespace

TEST_F(SkinBinderTest, WeightsAreFourAtMostNonNegativeAndSumToOne) {
    TubeModel tube = MakeTube(24, 12, 4);
    auto binder = MakeBinder(tube);
    SkinningProgress progress;
    RunLikeTheGame(*binder, &progress);
    EXPECT_TRUE(binder->completed);
    EXPECT_DOUBLE_EQ(progress.value.load(), 1.0);
    // The check ends the test here if there is no job, because the first one is read next.
    ASSERT_EQ(binder->jobs.size(), 1u);
    const MeshJob& job = binder->jobs[0];
    ASSERT_EQ(job.boneWeights.size(), job.vertices.size());
    for (const BoneWeight& w : job.boneWeights) {
        float sum = 0.0f;
        for (float weight : WeightsOf(w)) {
            EXPECT_FALSE(std::isnan(weight));
            EXPECT_GE(weight, 0.0f);
            sum += weight;
        }
        EXPECT_NEAR(sum, 1.0f, 1e-5f);
        // Slots with zero weight need a valid index too, since whoever reads the weights may look
        // up all four bones.
        for (int index : {w.boneIndex0, w.boneIndex1, w.boneIndex2, w.boneIndex3}) {
            EXPECT_GE(index, 0);
            EXPECT_LT(index, static_cast<int>(binder->nodes.size()));
        }
    }
}

TEST_F(SkinBinderTest, BindPosesInvertTheRestPose) {
    TubeModel tube = MakeTube(16, 8, 3);
    // Away from the origin the mesh-to-world matrix is not the identity, so a bind pose that left
    // out the renderer's position would show.
    tube.model->transform()->SetPosition(Vector3(1.0f, -0.5f, 2.0f));
    auto binder = MakeBinder(tube);
    RunLikeTheGame(*binder);
    // This is a copy because Apply empties the list, and the vertices and renderer are still
    // needed after it.
    const MeshJob job = binder->jobs[0];
    const Matrix4x4 meshToWorld =
        Matrix4x4::TRS(job.rendererPosition, job.rendererRotation, Vector3::one());
    ASSERT_EQ(job.bindposes.size(), binder->rigTransforms.size());
    for (std::size_t k = 0; k < job.bindposes.size(); ++k) {
        // A bind pose takes a mesh point into the joint's space at rest, so the joint's own matrix
        // must bring it back to the mesh-to-world matrix.
        EXPECT_EQ(binder->rigTransforms[k]->localToWorldMatrix() * job.bindposes[k], meshToWorld)
            << "node " << k;
    }
    ASSERT_TRUE(binder->Apply());
    // At rest the skinned shape is the shape it was made from.
    auto baked = New<Mesh>();
    job.skinnedMeshRenderer->BakeMesh(baked);
    ASSERT_EQ(baked->vertices().size(), job.vertices.size());
    for (std::size_t v = 0; v < job.vertices.size(); ++v) {
        EXPECT_LT(Vector3::Distance(baked->vertices()[v], job.vertices[v]), 1e-4f) << v;
    }
}

TEST_F(SkinBinderTest, BendingOneJointMovesOnlyTheVerticesOnItsSide) {
    TubeModel tube = MakeTube(32, 8, 2);  // joints at y = 0, 1, 2
    // Without the default rules the border between the two bones lies at the middle joint.
    auto binder = MakeBinder(tube, -1.0f);
    RunLikeTheGame(*binder);
    // The rest shape is copied and the renderer kept before Apply clears the jobs.
    const std::vector<Vector3> rest = binder->jobs[0].vertices;
    Ref<SkinnedMeshRenderer> renderer = binder->jobs[0].skinnedMeshRenderer;
    ASSERT_TRUE(binder->Apply());

    // Turning by 60 degrees moves a point by exactly its distance from the axis, because the chord
    // is 2 r sin 30 = r. Vertices above 1.4 lie at least 0.4 from the joint at height 1, well over
    // the 0.1 asked for below.
    tube.chain[1]->Rotate(Vector3(0, 0, 60), Space::World);
    auto baked = New<Mesh>();
    renderer->BakeMesh(baked);
    int movedAbove = 0, above = 0;
    for (std::size_t v = 0; v < rest.size(); ++v) {
        const float moved = Vector3::Distance(baked->vertices()[v], rest[v]);
        // Heights from 0.6 to 1.4 are left out, since there the weights of the two bones may
        // blend.
        if (rest[v].y < 0.6f) {
            EXPECT_LT(moved, 1e-4f) << "vertex " << v << " at height " << rest[v].y;
        } else if (rest[v].y > 1.4f) {
            ++above;
            movedAbove += moved > 0.1f ? 1 : 0;
        }
    }
    // Without any vertex up there the next comparison would hold as 0 equals 0.
    EXPECT_GT(above, 0);
    EXPECT_EQ(movedAbove, above);
}

TEST_F(SkinBinderTest, ApplyIsRefusedBeforeRunAndTheSecondTime) {
    TubeModel tube = MakeTube(8, 6, 2);
    auto binder = MakeBinder(tube);
    Ref<SkinnedMeshRenderer> renderer = binder->jobs[0].skinnedMeshRenderer;
    EXPECT_FALSE(binder->Apply());
    // A refused Apply must leave the renderer as it was.
    EXPECT_TRUE(renderer->bones.empty());
    RunLikeTheGame(*binder);
    EXPECT_TRUE(binder->Apply());
    EXPECT_TRUE(binder->finished);
    EXPECT_TRUE(binder->jobs.empty());
    // Two segments have three joints, and each of them becomes a bone.
    EXPECT_EQ(renderer->bones.size(), 3u);
    EXPECT_EQ(renderer->rootBone, tube.chain[0]);
    // The second call is refused by its return value, not by an exception.
    EXPECT_FALSE(binder->Apply());
}

TEST_F(SkinBinderTest, GuardedOperationsRaiseOnceRunHasStarted) {
    TubeModel tube = MakeTube(8, 6, 2);
    auto binder = MakeBinder(tube);
    RunLikeTheGame(*binder);
    EXPECT_THROW(binder->AddPairBlend("J1", false, std::nullopt, 1, 1), std::logic_error);
    EXPECT_THROW(binder->UseUniformBounds(2), std::logic_error);
    EXPECT_THROW(RunLikeTheGame(*binder), std::logic_error);
    const std::size_t orientations = binder->orientationNames.size();
    // Adding an orientation is not guarded: after the run it still goes through and lengthens the
    // list.
    EXPECT_NO_THROW(binder->AddBoneOrientation("J1", std::nullopt, false, 10, Vector3::up()));
    EXPECT_EQ(binder->orientationNames.size(), orientations + 1);
}

TEST_F(SkinBinderTest, RigsWithoutTwoDistinctNodePositionsAreRefusedBeforeAnyBone) {
    TubeModel tube = MakeTube(8, 6, 2);
    for (const Ref<Transform>& joint : tube.chain) {
        // All joints share one position, so no bone between two of them has a length.
        joint->SetPosition(Vector3(0, 1, 0));
    }
    auto shared = MakeBinder(tube);
    EXPECT_THROW(RunLikeTheGame(*shared), std::runtime_error);
    // The refusal comes before the run counts as started.
    EXPECT_FALSE(shared->started);
    EXPECT_TRUE(shared->bones.empty());

    Player::ResetWorld();
    TubeModel single = MakeTube(8, 6, 1);
    // Removing the second of two joints leaves a chain of one node, the other way to have no two
    // positions.
    DestroyImmediate(single.chain[1]->gameObject());
    auto lonely = MakeBinder(single);
    ASSERT_EQ(lonely->nodes.size(), 1u);
    EXPECT_THROW(RunLikeTheGame(*lonely), std::runtime_error);
    EXPECT_TRUE(lonely->bones.empty());
}

TEST_F(SkinBinderTest, ZeroBlendWidthGivesHardBordersAndNoNaN) {
    TubeModel tube = MakeTube(24, 8, 3);
    auto binder = MakeBinder(tube, -1.0f);  // no default rules: only the default radii count
    RunLikeTheGame(*binder, nullptr, 0.0f);
    for (const BoneWeight& w : binder->jobs[0].boneWeights) {
        // The comparison is exact because a single influence must weigh exactly 1. A NaN would
        // fail it too, since it equals nothing.
        EXPECT_EQ(w.weight0, 1.0f);
        EXPECT_EQ(w.weight1, 0.0f);
    }
}

TEST_F(SkinBinderTest, SummaryTextNamesModelRigAndCounts) {
    TubeModel tube = MakeTube(4, 6, 2);
    auto binder = MakeBinder(tube);
    const std::string before = binder->ToString();
    EXPECT_NE(before.find("TubeModel"), std::string::npos);
    EXPECT_NE(before.find("J0"), std::string::npos);
    // Four segments have five rings of six vertices, and two more vertices make 32.
    EXPECT_NE(before.find(std::to_string(5 * 6 + 2) + " vertices"), std::string::npos);
    EXPECT_NE(before.find("completed no"), std::string::npos);
    RunLikeTheGame(*binder);
    binder->Apply();
    EXPECT_NE(binder->ToString().find("finished yes"), std::string::npos);
}

TEST_F(SkinBinderTest, AModelWithoutMeshesIsRefused) {
    TubeModel tube = MakeTube(4, 6, 2);
    Ref<GameObject> empty = GameObject::Create("Empty");
    // The refusal comes from the constructor, so no binder exists that could be run.
    EXPECT_THROW(
        SkinBinder(empty, tube.rig, std::nullopt, std::nullopt, false, true, "", -1, 0, "", ""),
        std::runtime_error);
}

TEST_F(SkinBinderTest, FilteredOutMeshesGiveNoJobsAndStayUntouched) {
    TubeModel tube = MakeTube(4, 6, 2);
    SkinBinder binder(tube.model, tube.rig, std::nullopt, std::vector<std::string>{"Other"}, false,
                      true, "", -1, 0, "", "");
    // A filter that matches nothing is no error, unlike a model without meshes: the binder exists
    // but has no work.
    EXPECT_TRUE(binder.jobs.empty());
    EXPECT_FALSE(tube.model->GetComponentInChildren<SkinnedMeshRenderer>());
}

TEST_F(SkinBinderTest, AVertexOfNoTriangleTakesItsNearestNode) {
    TubeModel tube = MakeTube(12, 8, 2);  // joints at y = 0, 1, 2
    std::vector<Vector3> vertices = tube.mesh->vertices();
    // The new vertex is the last one and no triangle uses it, so it has no neighbours to take
    // influences from. Its height, 1.05, is closest to the joint at 1, which is node 1.
    vertices.emplace_back(0.0f, 1.05f, 0.6f);
    tube.mesh->SetVertices(vertices);
    // The normals are computed again so that there is one for the added vertex too.
    tube.mesh->RecalculateNormals();
    auto binder = MakeBinder(tube);
    RunLikeTheGame(*binder);
    const BoneWeight& lonely = binder->jobs[0].boneWeights.back();
    EXPECT_EQ(lonely.boneIndex0, 1);
    EXPECT_FLOAT_EQ(lonely.weight0, 1.0f);
}

// The steps taken side by side (bone starts, point captures) give bit for bit the weights
// of the same steps in one pass, in order.
TEST_F(SkinBinderTest, BindingSideBySideEqualsBindingInOrder) {
    auto bind = [](std::size_t threads) {
        Player::ResetWorld();
        // The limit is static and would stay in force for later tests, so it is set back to 0
        // after the run.
        blockbox::ParallelRanges::threadLimit = threads;
        TubeModel tube = MakeTube(110, 100, 8);
        auto binder = MakeBinder(tube);
        RunLikeTheGame(*binder);
        blockbox::ParallelRanges::threadLimit = 0;
        // The weights are returned as a copy, since the binder ends with this call.
        return binder->jobs[0].boneWeights;
    };
    const std::vector<BoneWeight> inOrder = bind(1);
    const std::vector<BoneWeight> sideBySide = bind(4);
    // The tube has 111 rings of 100 vertices and two more, 11102 in all. With too few points both
    // runs might work in a single range and the comparison would prove nothing.
    ASSERT_GT(inOrder.size(), 8192u) << "enough points for several ranges";
    ASSERT_EQ(inOrder.size(), sideBySide.size());
    for (std::size_t i = 0; i < inOrder.size(); ++i) {
        const BoneWeight& a = inOrder[i];
        const BoneWeight& b = sideBySide[i];
        // The weights are compared without tolerance: even a different order of adding floats
        // could show here.
        EXPECT_TRUE(a.boneIndex0 == b.boneIndex0 && a.boneIndex1 == b.boneIndex1 &&
                    a.boneIndex2 == b.boneIndex2 && a.boneIndex3 == b.boneIndex3 &&
                    WeightsOf(a) == WeightsOf(b))
            << "vertex " << i;
    }
}
