/*
 * Steps the engine by hand and checks components that animate texture coordinates or material
 * values. The fixture empties the world and installs rendering and physics before any object is
 * made; a test then builds a primitive, adds the component and steps a frame so that it is
 * running. From there the clock functions are called with chosen times, which keeps the expected
 * cell, frame or pulse independent of engine time, while the other checks read the mesh or
 * material the component has written. PlaceCell and PlaceFrame leave their corners in the uv
 * array, where the tests compare them vertex by vertex.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "game/foundation/FoundationMediaNames.h"
#include "game/foundation/MaterialPulse.h"
#include "game/foundation/TextureScroller.h"
#include "game/foundation/UvCentre.h"
#include "game/foundation/UvGridAnimator.h"
#include "game/foundation/UvStripAnimator.h"

using namespace engine;
using namespace blockbox;

namespace {

// Compares both axes separately, so a failure shows which one is off; the text names the vertex or
// case.
void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-6f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-6f) << what;
}

class UvAnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Player::ResetWorld();
        RenderSystem::Install();
        PhysicsSystem::Install();
    }
    void TearDown() override { Player::ResetWorld(); }

    static Ref<UvGridAnimator> MakeTile(Vector3 at) {
        Ref<GameObject> tile = GameObject::CreatePrimitive(PrimitiveType::Cube);
        tile->name = "Tile";
        // The tile mesh replaces the cube's before the animator is added, so the animator starts
        // on the mesh whose vertices 4 to 7 form the face.
        tile->GetComponent<MeshFilter>()->SetSharedMesh(UvGridAnimator::TileMesh());
        tile->transform()->SetPosition(at);
        return tile->AddComponent<UvGridAnimator>();
    }
    // At half scale a block placed 0.8 away covers 0.55 to 1.05 along that axis, so it sits beside
    // the tile without sharing its centre. Its name matters as well, because the ground is told
    // apart by name.
    static void Block(const char* name, Vector3 at) {
        Ref<GameObject> block = GameObject::CreatePrimitive(PrimitiveType::Cube);
        block->name = name;
        block->transform()->SetPosition(at);
        block->transform()->SetLocalScale(Vector3(0.5f, 0.5f, 0.5f));
        // Makes sure there is one collider to find, without adding a second to a primitive that
        // already has it.
        if (!block->GetComponent<BoxCollider>()) {
            block->AddComponent<BoxCollider>();
        }
    }
};

}  // namespace

TEST_F(UvAnimatorTest, GridCellsFollowTheClock) {
    Ref<UvGridAnimator> grid = MakeTile(Vector3::zero());
    Player::Step(0.01f);
    EXPECT_EQ(grid->CellAt(0.0f), 0);
    // Row 0 is the top row, since v runs downwards from 1. Cell 0 therefore spans u 0 to 0.25 and
    // v 1 to 0.75, and the vertices outside 4 to 7 stay at zero.
    grid->PlaceCell(0);
    ExpectNear(grid->uv[6], {0, 1}, "6");
    ExpectNear(grid->uv[4], {0.25f, 1}, "4");
    ExpectNear(grid->uv[5], {0, 0.75f}, "5");
    ExpectNear(grid->uv[7], {0.25f, 0.75f}, "7");
    ExpectNear(grid->uv[0], {0, 0}, "others");
    // Ten cells pass in a second, so 0.5 s gives cell 5. With four columns that is column 1, row
    // 1, and its top left corner is (1 * 0.25, 1 - 1 * 0.25).
    EXPECT_EQ(grid->CellAt(0.5f), 5);
    grid->PlaceCell(5);
    ExpectNear(grid->uv[6], {0.25f, 0.75f}, "cell 5 = column 1, row 1");
    // 1.65 s gives step 16, and 16 modulo 16 is 0. The time lies between two steps, so rounding
    // cannot tip it into a neighbouring cell.
    EXPECT_EQ(grid->CellAt(1.65f), 0) << "16 cells, then round again";
    // With 2 by 2 cells step 5 wraps to 5 modulo 4 = 1. Cell 3 is then column 1, row 1, whose
    // corner would be (0.5, 0.5) if the cell size followed the column count.
    grid->columns = 2;
    grid->rows = 2;
    EXPECT_EQ(grid->CellAt(0.5f), 1);
    grid->PlaceCell(3);
    ExpectNear(grid->uv[6], {0.25f, 0.75f}, "the step stays a quarter");
}

TEST_F(UvAnimatorTest, NeighbourProbesMarkTouchingSides) {
    Ref<UvGridAnimator> grid = MakeTile(Vector3::zero());
    // Tile corners seen from above: 6 top-left (-x, +z), 4 top-right (+x, +z), so side 0
    // (the top edge) looks along +z and side 3 (the right edge) along +x.
    Block("North", Vector3(0, 0, 0.8f));
    // The ground block stands as close as the other two, so only its name can keep side 2 from
    // being marked. Side 1 faces -z, where nothing stands.
    Block("East", Vector3(0.8f, 0, 0));
    Block(FoundationMediaNames::tileGroundName, Vector3(-0.8f, 0, 0));
    Player::Step(0.02f);
    Player::Step(0.02f);
    EXPECT_TRUE(grid->neighbours[0]);
    EXPECT_FALSE(grid->neighbours[1]);
    EXPECT_FALSE(grid->neighbours[2]) << "the ground is not a neighbour";
    EXPECT_TRUE(grid->neighbours[3]);
    // The result reaches the mesh through the second coordinate set: all four face vertices carry
    // the same pair, and the remaining vertices stay at zero.
    const std::vector<Vector2> uv2 = grid->mesh->uv2();
    for (int i = 4; i <= 7; ++i) {
        ExpectNear(uv2[i], {0.2f, 0.1f}, "face");
    }
    ExpectNear(uv2[0], {0, 0}, "elsewhere");
}

TEST_F(UvAnimatorTest, ATileWithOnlyGroundAroundHasNoNeighbours) {
    Ref<UvGridAnimator> grid = MakeTile(Vector3::zero());
    Block(FoundationMediaNames::tileGroundName, Vector3(0, 0, 0.8f));
    Player::Step(0.02f);
    Player::Step(0.02f);
    // One face vertex is enough, because the four share a value; (0, 0) is the value for no
    // neighbours.
    ExpectNear(grid->mesh->uv2()[5], {0, 0}, "face");
}

TEST_F(UvAnimatorTest, StripFramesStepThroughTheSecondStrip) {
    Ref<GameObject> quad = GameObject::CreatePrimitive(PrimitiveType::Quad);
    Ref<UvStripAnimator> strip = quad->AddComponent<UvStripAnimator>();
    Player::Step(0.01f);
    // The second strip starts at frame 11, so time zero gives 11 and not 0.
    EXPECT_EQ(strip->FrameAt(0.0f), 11);
    strip->PlaceFrame(11);
    // Seven frames fit in a row: 11 = 1 * 7 + 4. With a frame size of 0.140625 the left edge is 4
    // * 0.140625 = 0.5625 and the top edge 1 - 0.140625 = 0.859375.
    ExpectNear(strip->uv[2], {0.5625f, 0.859375f}, "frame 11: column 4, row 1");
    ExpectNear(strip->uv[0], {0.5625f + 0.140625f, 0.859375f}, "0");
    ExpectNear(strip->uv[1], {0.5625f, 0.859375f - 0.140625f}, "1");
    ExpectNear(strip->uv[3], {0.703125f, 0.71875f}, "3");
    // Ten steps after the start gives 11 + 10 = 21, the last frame of the strip; the eleventh step
    // wraps to 11.
    EXPECT_EQ(strip->FrameAt(1.05f), 21);
    EXPECT_EQ(strip->FrameAt(1.1f), 11) << "11 frames loop every 1.1 s";
    // The first strip starts at 0, so 0.35 s gives frame 3 at the same ten frames a second.
    strip->firstStrip = true;
    EXPECT_EQ(strip->FrameAt(0.35f), 3);
    // The animator must edit the very mesh its filter draws, otherwise the new coordinates would
    // never show.
    EXPECT_EQ(strip->mesh, quad->GetComponent<MeshFilter>()->sharedMesh()) << "its own instance";
}

TEST_F(UvAnimatorTest, PulseRunsUpAndDown) {
    // The pulse is zero at both ends of a 1.25 s cycle and reaches 2.5 in the middle.
    EXPECT_FLOAT_EQ(MaterialPulse::PulseAt(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(MaterialPulse::PulseAt(0.625f), 2.5f);
    EXPECT_NEAR(MaterialPulse::PulseAt(1.25f), 0.0f, 1e-6f);
    Ref<GameObject> quad = GameObject::CreatePrimitive(PrimitiveType::Quad);
    quad->GetComponent<MeshRenderer>()->SetSharedMaterial(
        New<Material>(Shader::Find("Unlit/Glow")));
    quad->AddComponent<MaterialPulse>();
    Player::Step(0.25f);
    // The expected value is computed from the engine's own time, so the check holds whatever the
    // clock reads during that frame.
    EXPECT_NEAR(quad->GetComponent<MeshRenderer>()->material()->GetFloat(
                    FoundationMediaNames::pulseProperty),
                MaterialPulse::PulseAt(Time::time()), 1e-6f);
}

TEST_F(UvAnimatorTest, ScrollerAddsItsSpeedEveryFrame) {
    Ref<GameObject> quad = GameObject::CreatePrimitive(PrimitiveType::Quad);
    Ref<TextureScroller> scroller = quad->AddComponent<TextureScroller>();
    scroller->speed = Vector2(0.25f, -0.5f);
    // The two steps differ widely in length on purpose. Per frame the offset is 2 * 0.25 = 0.5,
    // whereas a speed per second would give 0.25 * 0.51 = 0.1275.
    Player::Step(0.5f);
    Player::Step(0.01f);
    const Vector2 offset = quad->GetComponent<MeshRenderer>()->material()->mainTextureOffset();
    EXPECT_FLOAT_EQ(offset.x, 0.5f) << "per frame, not per second";
    EXPECT_FLOAT_EQ(offset.y, -1.0f);
    // This object has no renderer, and the scroller has to get through a frame without one.
    Ref<TextureScroller> bare = GameObject::Create("Bare")->AddComponent<TextureScroller>();
    EXPECT_NO_THROW(Player::Step(0.01f));
}

TEST_F(UvAnimatorTest, CentreFlattensTheSecondaryCoordinates) {
    Ref<GameObject> cube = GameObject::CreatePrimitive(PrimitiveType::Cube);
    cube->AddComponent<UvCentre>();
    Player::Step(0.01f);
    Ref<Mesh> mesh = cube->GetComponent<MeshFilter>()->sharedMesh();
    // The sizes are compared first, because the loop below would also pass over an empty second
    // set.
    ASSERT_EQ(mesh->uv2().size(), mesh->uv().size());
    for (const Vector2& point : mesh->uv2()) {
        ExpectNear(point, {0.5f, 0.5f}, "uv2");
    }
    ExpectNear(mesh->uv()[3], {1, 1}, "the first coordinates stay");
}
