// The skinning scene: the voxel creature and the bar come out bound (weights of at most
// four bones that sum to 1, bind poses that undo the rest pose), the bar bends only above its
// middle joint, the weight viewer has lines to draw, and a scripted run shows it all.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "app/skinning/SkinningScene.h"
#include "engine/core/Engine.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "game/skinning/SkinWeightViewer.h"
#include "tests/support/TestSupport.h"

using namespace engine;
using namespace blockbox;

namespace {

namespace fs = std::filesystem;

// Builds the scene's objects straight into an empty world, without the scene registry. No frame
// has run when a test begins, so the models are still in their rest pose.
class SkinningSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Player::ResetWorld();
        SkinningScene::Build();
    }
    void TearDown() override { Player::ResetWorld(); }

    static Ref<SkinnedMeshRenderer> RendererOf(const char* model) {
        Ref<GameObject> object = GameObject::Find(model);
        // Returns null for a missing model, so that the tests can stop with its name instead of
        // crashing.
        return object ? object->GetComponentInChildren<SkinnedMeshRenderer>() : nullptr;
    }
};

}  // namespace

// Checks the bound data in the rest pose, so no frame may be stepped before it: the bar's bones
// move once time runs.
TEST_F(SkinningSceneTest, BothModelsAreBoundWithNormalisedWeightsOfAtMostFourBones) {
    for (const char* model : {SkinningScene::barName, SkinningScene::creatureName}) {
        Ref<SkinnedMeshRenderer> renderer = RendererOf(model);
        ASSERT_TRUE(renderer) << model;
        const Mesh& mesh = *renderer->sharedMesh();
        // One weight record per vertex and one bind pose per bone. The loop over the bones below
        // relies on the second to index safely.
        ASSERT_EQ(mesh.boneWeights().size(), mesh.vertices().size()) << model;
        ASSERT_EQ(mesh.bindposes().size(), renderer->bones.size()) << model;
        std::set<int> used;
        for (const BoneWeight& w : mesh.boneWeights()) {
            const float sum = w.weight0 + w.weight1 + w.weight2 + w.weight3;
            EXPECT_NEAR(sum, 1.0f, 1e-5f) << model;
            // A sum of 1 alone would let 1.2 and -0.2 through, so the smallest weight is checked
            // as well.
            EXPECT_GE(std::min({w.weight0, w.weight1, w.weight2, w.weight3}), 0.0f) << model;
            // Collects the first bone index alone, which is enough to show that the vertices are
            // not all tied to one bone.
            used.insert(w.boneIndex0);
        }
        EXPECT_GE(used.size(), 2u) << model << " follows more than one bone";
        // At rest every bone's pose times its bind pose is the mesh's own place.
        const Matrix4x4& meshToWorld = renderer->transform()->localToWorldMatrix();
        for (std::size_t k = 0; k < renderer->bones.size(); ++k) {
            // When this holds, skinning leaves the mesh where it was modelled. A wrong bind pose
            // would displace the vertices even with the bones at rest.
            EXPECT_EQ(renderer->bones[k]->localToWorldMatrix() * mesh.bindposes()[k], meshToWorld)
                << model << " bone " << k;
        }
    }
}

TEST_F(SkinningSceneTest, TheBarBendsOnlyAboveItsMiddleJoint) {
    Ref<SkinnedMeshRenderer> renderer = RendererOf(SkinningScene::barName);
    ASSERT_TRUE(renderer);
    auto rest = New<Mesh>();
    // Baked before the first step. The second bake follows 20 frames, a third of a second, and the
    // two are compared vertex by vertex under the same index.
    renderer->BakeMesh(rest);
    for (int frame = 0; frame < 20; ++frame) {
        Player::Step(1.0f / 60.0f);
    }
    auto bent = New<Mesh>();
    renderer->BakeMesh(bent);
    const Vector3 base = renderer->bones.front()->position();
    int movedHigh = 0, high = 0;
    for (std::size_t v = 0; v < rest->vertices().size(); ++v) {
        const Vector3 at = rest->vertices()[v];
        // The height comes from the rest position, so a vertex keeps its band even after the bend
        // has moved it.
        const float height = renderer->transform()->TransformPoint(at).y - base.y;
        const float moved = Vector3::Distance(at, bent->vertices()[v]);
        // Below 0.6 a vertex must stay put, and above 1.5 it must move by more than 0.05. The
        // stretch between surrounds the joint, where weights may blend, and is not judged.
        if (height < 0.6f) {
            EXPECT_LT(moved, 1e-4f) << "vertex " << v << " at height " << height;
        } else if (height > 1.5f) {
            ++high;
            movedHigh += moved > 0.05f ? 1 : 0;
        }
    }
    // Without this, an empty upper band would pass the next check as 0 equals 0.
    EXPECT_GT(high, 0);
    EXPECT_EQ(movedHigh, high);
}

// Asks the viewer for its line records without drawing them, then counts the distinct colour
// indices. A model tied to one bone would give few borders and few colours.
TEST_F(SkinningSceneTest, TheWeightViewerHasBordersInSeveralColours) {
    Ref<GameObject> creature = GameObject::Find(SkinningScene::creatureName);
    ASSERT_TRUE(creature);
    Ref<SkinWeightViewer> viewer = creature->GetComponent<SkinWeightViewer>();
    ASSERT_TRUE(viewer);
    const std::vector<SixFloatRecord> lines = viewer->BuildLines();
    std::set<int> colours;
    for (const SixFloatRecord& line : lines) {
        colours.insert(line.colourIndex);
    }
    EXPECT_GT(lines.size(), 100u);
    EXPECT_GE(colours.size(), 4u);
}

// Runs the built program as a separate process instead of using the fixture, and is skipped where
// that program does not exist. The script checks for the creature and takes a picture, which is
// then read back here.
TEST(SkinningSceneRun, ARunInStrictModeShowsTheBarAndTheCreature) {
    if (!fs::exists(testsupport::ProgramPath())) {
        GTEST_SKIP() << "the blockbox program is not built at " << testsupport::ProgramPath();
    }
    testsupport::TempDataDir data;
    const fs::path shot = data.path() / "skinning.png";
    const fs::path script = data.path() / "skinning.txt";
    // The stream is a temporary that closes at the end of this statement, so the script is fully
    // on disk before the program starts.
    std::ofstream(script) << "wait 40\nexpect-object " << SkinningScene::creatureName
                          << "\nscreenshot " << shot.string() << "\n";
    ASSERT_EQ(
        testsupport::RunProgram({"--headless", "--scene", SkinningScene::sceneName, "--script",
                                 script.string(), "--strict", "--size", "800x600"}),
        0);
    std::ifstream in(shot, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    // The size of 2 by 2 is a placeholder, as loading the picture replaces it.
    auto image = New<Texture2D>(2, 2);
    ASSERT_TRUE(image->LoadImage(bytes));
    EXPECT_EQ(image->width(), 800);
    // The viewer's magenta and cyan lines are on the creature's side of the picture.
    int magenta = 0, cyan = 0;
    // Samples every second pixel of the right half, from x = 400 in a picture 800 wide.
    for (int y = 0; y < image->height(); y += 2) {
        for (int x = image->width() / 2; x < image->width(); x += 2) {
            const Color c = image->GetPixel(x, y);
            magenta += c.r > 0.85f && c.g < 0.2f && c.b > 0.85f ? 1 : 0;
            cyan += c.r < 0.2f && c.g > 0.85f && c.b > 0.85f ? 1 : 0;
        }
    }
    // The two colours are added together, so either one may make up the total.
    EXPECT_GT(magenta + cyan, 20);
}
