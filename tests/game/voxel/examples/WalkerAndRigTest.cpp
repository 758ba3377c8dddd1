// The walker figure's ground rules and the follow camera: a figure with nothing under it
// falls faster each frame (0.11, 0.12, 0.13 ...), one standing on ground with no input
// keeps still with its animators stopped; the camera's zoom has no bounds and the space
// key switches between its two views.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/InputSimulator.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "game/voxel/engine/ChunkBuildPool.h"
#include "game/voxel/engine/VoxelNames.h"
#include "game/voxel/examples/DemoCameraRig.h"
#include "game/voxel/examples/VoxelCharacterWalker.h"

namespace {

using namespace engine;
using blockbox::VoxelCharacterWalker;

// Each test builds its own scene from an empty world. Time moves only through Player::Step, so
// frame counts and step lengths decide the expected numbers.
class WalkerAndRigTest : public ::testing::Test {
protected:
    void SetUp() override {
        Player::ResetWorld();
        InputSystem::Install();
    }
    void TearDown() override {
        // Clears the simulated scroll and key presses before the world goes, so that input from
        // one test can't reach the next.
        InputSimulator::Clear();
        blockbox::ChunkBuildPool::Shared().WaitAndDrain();
        Player::ResetWorld();
    }

    // The object stays inactive until both animators are assigned, so the walker never goes live
    // without them. The position is set in the same window, which makes the first frame start from
    // the given point.
    static Ref<VoxelCharacterWalker> MakeWalker(const Vector3& at) {
        Ref<GameObject> object = GameObject::Create("Walker");
        object->SetActive(false);
        object->transform()->SetPosition(at);
        Ref<VoxelCharacterWalker> walker = object->AddComponent<VoxelCharacterWalker>();
        walker->primaryAnimator = object->AddComponent<blockbox::VoxelFrameAnimator>();
        walker->secondaryAnimator = object->AddComponent<blockbox::VoxelFrameAnimator>();
        object->SetActive(true);
        return walker;
    }
    // A slab of solid voxels 1 unit thick whose top is at y = 0.
    static void MakeGround() {
        Ref<blockbox::VoxelVolume> ground = blockbox::VoxelVolume::Create("Ground");
        ground->gameObject()->tag = blockbox::VoxelNames::volumeTag;
        // 40 x 2 x 40 voxels of 0.5 make a slab of 20 x 1 x 20 units. Moved to (-10, -1, -10), it
        // spans -10 to 10 in x and z, with the origin in the middle.
        ground->XSize = ground->ZSize = 40;
        ground->YSize = 2;
        ground->VoxelSize = 0.5f;
        ground->Material = New<Material>(Shader::Find("VertexColor"));
        ground->AddFrame(0);
        ground->GenerateBasic(blockbox::FrameFill::Solid);
        ground->transform()->SetPosition(Vector3(-10, -1, -10));
        // Comes after the move, so that the frame's cached transform matches the slab's final
        // place.
        ground->GetCurrentFrame()->UpdateTransformCache();
    }
};

TEST_F(WalkerAndRigTest, AFigureWithNothingUnderItFallsFasterEachFrame) {
    Ref<VoxelCharacterWalker> walker = MakeWalker(Vector3(0, 10, 0));
    float y = 10.0f;
    // The values are drops per frame, not heights: each is 0.01 more than the last, and the four
    // add up to 0.5, from y = 10 to 9.5. No ground is made here, so isFalling has to hold in every
    // frame.
    for (float expected : {0.11f, 0.12f, 0.13f, 0.14f}) {
        Player::Step(1.0f / 60.0f);
        const float now = walker->transform()->position().y;
        EXPECT_NEAR(y - now, expected, 1e-4f);
        EXPECT_TRUE(walker->isFalling);
        y = now;
    }
}

TEST_F(WalkerAndRigTest, AFigureStandingOnGroundWithoutInputKeepsStill) {
    MakeGround();
    // The figure starts 0.05 below the slab's top, already touching solid voxels. After 30 frames,
    // half a second, the position must be exactly the same: neither pushed up to y = 0 nor sunk
    // further.
    Ref<VoxelCharacterWalker> walker = MakeWalker(Vector3(0, -0.05f, 0));
    for (int i = 0; i < 30; ++i) {
        Player::Step(1.0f / 60.0f);
    }
    EXPECT_EQ(walker->transform()->position(), Vector3(0, -0.05f, 0));
    EXPECT_FALSE(walker->isFalling);
    EXPECT_FALSE(walker->primaryAnimator->IsPlaying);
    EXPECT_FALSE(walker->secondaryAnimator->IsPlaying);
}

TEST_F(WalkerAndRigTest, TheCameraZoomsWithoutBoundsAndSpaceSwitchesTheView) {
    Ref<GameObject> target = GameObject::Create("Target");
    Ref<GameObject> object = GameObject::Create("Camera");
    Ref<Camera> camera = object->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 1.0f;
    Ref<blockbox::DemoCameraRig> rig = object->AddComponent<blockbox::DemoCameraRig>();
    rig->followTarget = target->transform();
    // The offset lies outside the box on purpose. With the target at the origin, the unclamped
    // goal would be (0, 10, -10) and the first step would give y = 1 instead of 0.5.
    rig->frontOffset = Vector3(0, 10, -10);
    rig->frontMin = Vector3(-5, -5, -5);
    rig->frontMax = Vector3(5, 5, 5);
    rig->cornerMin = rig->frontMin;
    rig->cornerMax = rig->frontMax;
    Player::Step(1.0f / 60.0f);
    // The goal is clamped to the view's box: (0, 5, -5), reached a tenth at a time.
    EXPECT_NEAR(object->transform()->position().y, 0.5f, 1e-4f);
    EXPECT_NEAR(object->transform()->position().z, -0.5f, 1e-4f);
    // The rows build on each other: a notch of 1 takes 0.5 off the size, so 1.0 goes to 0.5, 0 and
    // -0.5, and a notch of -1 brings it back to 0. Reordering them changes the expected sizes.
    const struct {
        float notches;
        float size;
    } zooms[] = {{1, 0.5f}, {1, 0.0f}, {1, -0.5f}, {-1, 0.0f}};
    for (const auto& z : zooms) {
        InputSimulator::Scroll(z.notches);
        Player::Step(1.0f / 60.0f);
        EXPECT_NEAR(camera->orthographicSize, z.size, 1e-5f);
        Player::Step(1.0f / 60.0f);  // the wheel is still again
    }
    // The start mode is set by hand before each press, so these rows don't depend on each other. A
    // mode that is neither 0 nor 1, such as 7, goes to 1.
    const struct {
        int from;
        int to;
    } switches[] = {{0, 1}, {1, 0}, {7, 1}};
    for (const auto& s : switches) {
        rig->viewMode = s.from;
        InputSimulator::KeyPress(KeyCode::Space);
        Player::Step(1.0f / 60.0f);
        EXPECT_EQ(rig->viewMode, s.to) << "from " << s.from;
        // A frame without a new press separates the rows, so the next press counts as a fresh one.
        Player::Step(1.0f / 60.0f);
    }
}

}  // namespace
