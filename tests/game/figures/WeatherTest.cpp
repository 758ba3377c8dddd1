/*
 * Checks the rain and snow areas, which build particle meshes, and the boxes below them, which
 * take those meshes and show them. A box finds its area through its parent, takes the next mesh on
 * its first frame and then waits disabled until it becomes visible. The tests call the visibility
 * handlers themselves. Rain boxes then fall and wrap round in height, while snow boxes stay where
 * they are.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/figures/RainArea.h"
#include "game/figures/RainPatch.h"
#include "game/figures/SnowArea.h"
#include "game/figures/SnowPatch.h"

using namespace engine;
using namespace blockbox;

namespace {

class WeatherTest : public ::testing::Test {
protected:
    void SetUp() override { Player::ResetWorld(); }
    void TearDown() override { Player::ResetWorld(); }

    template <class Area>
    Ref<Area> MakeArea(int meshes) {
        auto area = GameObject::Create("Area")->AddComponent<Area>();
        // Set before the loop, because BuildParticleMesh makes one quad for each particle.
        area->particleCount = 5;
        for (int i = 0; i < meshes; ++i) {
            area->meshes.push_back(area->BuildParticleMesh());
        }
        return area;
    }
    template <class Patch, class Area>
    Ref<Patch> Box(const Ref<Area>& area, float y) {
        auto box = GameObject::Create("Box");
        // The parent and both mesh components come before the patch, which needs them when it
        // starts.
        box->transformPtr()->SetParent(area->transform(), false);
        box->transformPtr()->SetPosition({0, y, 0});
        box->AddComponent<MeshFilter>();
        box->AddComponent<MeshRenderer>();
        return box->AddComponent<Patch>();
    }
    static void Frame(float dt = 0.1f) { Player::Step(dt); }
};

}  // namespace

TEST_F(WeatherTest, BoxesTakeTheAreasMeshesInTurn) {
    auto area = MakeArea<RainArea>(2);
    auto a = Box<RainPatch>(area, 0), b = Box<RainPatch>(area, 0), c = Box<RainPatch>(area, 0);
    Frame();
    EXPECT_EQ(a->meshFilter->sharedMesh(), area->meshes[0]);
    EXPECT_EQ(b->meshFilter->sharedMesh(), area->meshes[1]);
    // With two meshes the third box gets index 2 % 2 = 0. The counter itself is not wrapped and
    // goes on to 3.
    EXPECT_EQ(c->meshFilter->sharedMesh(), area->meshes[0]);
    EXPECT_EQ(area->nextMeshIndex, 3);
    auto empty = MakeArea<SnowArea>(0);
    // With no meshes the answer is an empty reference, and no remainder by zero is taken.
    EXPECT_FALSE(empty->GetNextMesh());
    EXPECT_EQ(empty->nextMeshIndex, 1) << "the counter still advances";
}

TEST_F(WeatherTest, DropAndFlakeMeshesAreQuadsOfTheirSizes) {
    auto rain = GameObject::Create("Rain")->AddComponent<RainArea>();
    rain->particleCount = 3;
    Ref<Mesh> drops = rain->BuildParticleMesh();
    // Three drops of four corners make 12 vertices, and two triangles each make 3 * 6 = 18
    // indices.
    EXPECT_EQ(drops->vertexCount(), 12);
    EXPECT_EQ(drops->GetTriangles(0).size(), 18u);
    // A drop: 0.43 * 0.2 wide, 2 * (0.2 + up to 0.1) long, upright.
    const auto& v = drops->vertices();
    EXPECT_NEAR(Vector3::Distance(v[0], v[1]), 0.086f, 1e-4f);
    const float length = v[3].y - v[0].y;
    EXPECT_GE(length, 0.4f - 1e-4f);
    EXPECT_LE(length, 0.6f + 1e-4f);
    for (const Vector3& p : v) {
        // The middles of the drops lie within 20 to each side and between 0 and 15 in height. The
        // margins allow for half a drop: 0.043 in width and 0.3 in length, plus a little for
        // rounding.
        EXPECT_LE(std::abs(p.x), 20.0f + 0.05f);
        EXPECT_GE(p.y, -0.31f);
        EXPECT_LE(p.y, 15.31f);
    }
    auto snow = GameObject::Create("Snow")->AddComponent<SnowArea>();
    // A count of zero still gives a mesh, only without vertices or triangles.
    snow->particleCount = 0;
    Ref<Mesh> none = snow->BuildParticleMesh();
    EXPECT_EQ(none->vertexCount(), 0);
    EXPECT_TRUE(none->GetTriangles(0).empty());
    snow->particleCount = 2;
    Ref<Mesh> flakes = snow->BuildParticleMesh();
    for (const Vector3& p : flakes->vertices()) {
        EXPECT_EQ(p.y, 0.0f) << "flakes lie flat";
    }
}

TEST_F(WeatherTest, RainFallsOnlyWhileSeenAndJumpsUpOnceBelowTheFloor) {
    auto area = MakeArea<RainArea>(1);
    auto box = Box<RainPatch>(area, 0);
    Frame();
    EXPECT_FALSE(box->enabled()) << "unseen at first";
    // The box is disabled by now, so a further frame must not move it.
    Frame();
    EXPECT_EQ(box->transform()->position().y, 0.0f);
    // Called by hand, so the test decides when the box counts as seen.
    box->OnBecameVisible();
    Frame();
    EXPECT_NEAR(box->transform()->position().y, -2.3f, 1e-4f) << "23 units a second";
    box->OnBecameInvisible();
    Frame();
    EXPECT_NEAR(box->transform()->position().y, -2.3f, 1e-4f) << "stays while unseen";
    box->OnBecameVisible();
    // Without falling, only the jump can change the height, and the limit can be tested to the
    // hundredth.
    box->dropSpeed = 0.0f;
    box->transform()->SetPosition({0, -15.0f, 0});
    Frame();
    EXPECT_EQ(box->transform()->position().y, -15.0f) << "its top on the floor: no jump";
    box->transform()->SetPosition({0, -15.01f, 0});
    Frame();
    // The jump adds 30 to the height: -15.01 + 30 = 14.99. It keeps the amount the box was below
    // the limit and does not reset it to a fixed height.
    EXPECT_NEAR(box->transform()->position().y, 14.99f, 1e-4f) << "up by twice the height";
}

TEST_F(WeatherTest, SnowHangsStill) {
    auto area = MakeArea<SnowArea>(2);
    auto box = Box<SnowPatch>(area, 3.0f);
    // A turn given to the box beforehand has to be undone when it starts.
    box->transform()->SetLocalRotation(Quaternion::Euler(0, 40, 0));
    Frame();
    EXPECT_EQ(box->transform()->localRotation(), Quaternion::identity());
    box->OnBecameVisible();
    EXPECT_TRUE(box->enabled());
    // Five seconds with the box enabled, so it is not merely still for being switched off.
    Player::Run(50, 0.1f);
    EXPECT_EQ(box->transform()->position(), Vector3(0, 3.0f, 0));
    EXPECT_EQ(box->meshFilter->sharedMesh(), area->meshes[0]);
}
