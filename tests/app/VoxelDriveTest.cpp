// The vehicle example on its wheels: the arrow keys drive the player's car forward and
// steer it; the self-driving cars set off towards their waypoints.
#include <gtest/gtest.h>

#include "app/voxel/VoxelDriveScene.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSimulator.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/time/Time.h"
#include "game/voxel/engine/ChunkBuildPool.h"
#include "game/voxel/examples/DemoCarController.h"

namespace {

using namespace engine;

class VoxelDriveTest : public ::testing::Test {
protected:
    // The world is reset first, then physics, input and gravity are set up before the scene is
    // built, so the car settles under the same conditions in each test.
    void SetUp() override {
        Player::ResetWorld();
        Time::SetFixedDeltaTime(0.02f);
        PhysicsSystem::Install();
        InputSystem::Install();
        Physics::SetGravity({0.0f, -9.81f, 0.0f});
        blockbox::VoxelDriveScene::Build();
        car = GameObject::Find(blockbox::VoxelDriveScene::playerCarName)->transform();
        // Only the player's car: the others could cross its way.
        for (const char* other : {"BlueCar", "YellowCar"}) {
            // Both names must exist in the scene, since the result of Find is used directly.
            GameObject::Find(other)->SetActive(false);
        }
        Player::Run(100, 0.02f);  // settles on its springs
    }
    void TearDown() override {
        InputSimulator::Clear();
        // The chunk builds are finished before the world is reset, so no job is still at work
        // while the objects go.
        blockbox::ChunkBuildPool::Shared().WaitAndDrain();
        Player::ResetWorld();
    }
    // The yaw in degrees can wrap round, so headings are compared through DeltaAngle: from 359 to
    // 1 is a turn of 2, not of -358.
    float Heading() const { return car->eulerAngles().y; }

    Ref<Transform> car;
};

TEST_F(VoxelDriveTest, TheArrowKeysDriveTheCarForwardAndTurnIt) {
    const Vector3 start = car->position();
    EXPECT_NEAR(start.y, 0.8f, 0.5f) << "on its wheels on the meadow";
    const float heading = Heading();
    InputSimulator::KeyDown(KeyCode::UpArrow);
    // 100 frames of 0.02 s are two seconds of driving.
    Player::Run(100, 0.02f);
    const Vector3 driven = car->position() - start;
    EXPECT_GT(driven.z, 3.0f) << "forward along +z";
    EXPECT_LT(std::fabs(Mathf::DeltaAngle(heading, Heading())), 5.0f) << "straight on";
    InputSimulator::KeyDown(KeyCode::RightArrow);
    // The up arrow is still held, so the car steers while driving, for 72 / 60 = 1.2 seconds. The
    // turn is measured against the heading from before the drive.
    Player::Run(72, 1.0f / 60.0f);
    EXPECT_GT(Mathf::DeltaAngle(heading, Heading()), 30.0f) << "turned right";
    InputSimulator::KeyUp(KeyCode::RightArrow);
    InputSimulator::KeyUp(KeyCode::UpArrow);
    Player::Run(20, 0.02f);
    EXPECT_LT(car->position().y, 2.0f) << "still on the ground";
}

}  // namespace
