/*
 * Drives a first-person rig through the real physics step. The fixture builds a floor, a character
 * body with a camera child and the controller, and lets the rig settle. Each test then sets axes,
 * buttons or keys, runs a span of time and measures how far the feet, the view or a crate moved.
 * Inputs keep their value until set again, so a test that needs the rig to stand still must zero
 * them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/Cursor.h"
#include "engine/input/InputSimulator.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "game/figures/InputRegistry.h"
#include "game/figures/WalkController.h"
#include "tests/support/TestSupport.h"

using namespace engine;
using namespace blockbox;

namespace {

class WalkRigTest : public ::testing::Test {
protected:
    // The body, audio source and tagged camera are all in place before the controller is added, so
    // whatever it looks up when it starts is already there.
    void SetUp() override {
        Player::ResetWorld();
        Time::SetFixedDeltaTime(0.02f);
        PhysicsSystem::Install();
        InputSystem::Install();
        Physics::SetGravity({0.0f, -9.81f, 0.0f});
        InputRegistry::Reset();
        // The box is one unit thick and centred at -0.5, which puts its top, the ground, at y = 0.
        Box("Floor", {0, -0.5f, 0}, {60, 1, 60});
        auto rigObject = GameObject::Create("Rig");
        auto controller = rigObject->AddComponent<CharacterController>();
        // Lifts the capsule above the pivot, so that the transform's position marks the soles.
        // Feet() relies on this.
        controller->SetCenter({0, 1, 0});
        rigObject->AddComponent<AudioSource>();
        auto cameraObject = GameObject::Create("View");
        cameraObject->tag = "MainCamera";
        cameraObject->AddComponent<Camera>();
        cameraObject->transformPtr()->SetParent(rigObject->transform(), false);
        cameraObject->transformPtr()->SetLocalPosition({0, 1.6f, 0});
        rig = rigObject->AddComponent<WalkController>();
        rig->walkSpeed = 2.0f;
        rig->runSpeed = 5.0f;
        Run(0.5f);  // settled on the floor
    }
    void TearDown() override {
        InputSimulator::Clear();
        Player::ResetWorld();
        InputRegistry::Reset();
    }
    // The position is the centre of the box. Without a Rigidbody it stays fixed, so tests add one
    // to make it loose.
    static Ref<BoxCollider> Box(const char* name, const Vector3& at, const Vector3& size) {
        auto object = GameObject::Create(name);
        object->transformPtr()->SetPosition(at);
        auto box = object->AddComponent<BoxCollider>();
        box->SetSize(size);
        return box;
    }
    // Adding 0.5 rounds to the nearest step count. Otherwise a product a hair under 5 would be cut
    // to 4 steps. Each frame lasts 0.02, the same as the fixed step set above.
    static void Run(float seconds) { Player::Run(static_cast<int>(seconds * 50.0f + 0.5f), 0.02f); }
    Vector3 Feet() const { return rig->transform()->position(); }

    Ref<WalkController> rig;
    testsupport::LogCapture log;
};

}  // namespace

TEST_F(WalkRigTest, WalksAtFullSpeedForAnyInputAndRunsWithShift) {
    struct Case {
        float h;
        float v;
        Vector3 direction;
    };
    // Every case must cover 2 units in a second: neither the half input nor the longer diagonal
    // (1, 1) changes the speed, only the direction.
    for (const Case& c :
         {Case{0, 1, {0, 0, 1}}, Case{0.5f, 0, {1, 0, 0}}, Case{1, 1, {0.7071f, 0, 0.7071f}}}) {
        const Vector3 start = Feet();
        InputRegistry::SetAxisValue("Horizontal", c.h);
        InputRegistry::SetAxisValue("Vertical", c.v);
        Run(1.0f);
        const Vector3 moved = Feet() - start;
        // Height is left out, so that settling on the floor does not count as walking.
        EXPECT_NEAR(Vector3(moved.x, 0, moved.z).magnitude(), 2.0f, 0.15f) << c.h << "," << c.v;
        EXPECT_GT(Vector3::Dot(moved.normalized(), c.direction), 0.98f);
    }
    InputRegistry::SetAxisValue("Horizontal", 0);
    InputRegistry::SetAxisValue("Vertical", 0);
    // Gives the rig a moment to come to rest before the reference position is taken; the run below
    // gets the same moment to reach its speed.
    Run(0.1f);
    const Vector3 still = Feet();
    Run(0.5f);
    EXPECT_LT((Feet() - still).magnitude(), 0.01f) << "no input, no walk";

    InputSimulator::KeyDown(KeyCode::LeftShift);
    InputRegistry::SetAxisValue("Vertical", 1);
    Run(0.1f);
    const Vector3 runStart = Feet();
    Run(1.0f);
    EXPECT_NEAR((Feet() - runStart).magnitude(), 5.0f, 0.3f);
    EXPECT_FALSE(rig->walking);
}

TEST_F(WalkRigTest, JumpsFromTheGroundAndLandsAgain) {
    ASSERT_TRUE(rig->characterController->isGrounded());
    const float ground = Feet().y;
    InputRegistry::PressButton("Jump");
    float highest = ground;
    bool inJump = false;
    // The 100 steps make two seconds, enough to go up and come down. The button stays held all
    // that time, yet the rig has to end on the ground. The flag is collected in the loop because
    // it is false again by then.
    for (int i = 0; i < 100; ++i) {
        Player::Step(0.02f);
        highest = std::max(highest, Feet().y);
        inJump = inJump || rig->inJump;
    }
    EXPECT_TRUE(inJump);
    EXPECT_GT(highest, ground + 0.3f);
    EXPECT_NEAR(Feet().y, ground, 0.05f) << "back down";
    EXPECT_FALSE(rig->inJump);
}

TEST_F(WalkRigTest, LooksAroundAndStopsLookingUpAtNinetyDegrees) {
    InputRegistry::SetAxisValue("Mouse X", 5.0f);  // 10 degrees a frame
    // Nine frames of 10 degrees make a quarter turn.
    Player::Run(9, 0.02f);
    EXPECT_NEAR(rig->transform()->eulerAngles().y, 90.0f, 0.5f);
    InputRegistry::SetAxisValue("Mouse X", 0.0f);
    InputRegistry::SetAxisValue("Mouse Y", 10.0f);  // 20 degrees up a frame
    // Twenty frames of 20 degrees would add up to 400, so only the limit can keep the view at 90.
    Player::Run(20, 0.02f);
    // The wide limits leave the angle as it is; the call serves to scale the rotation so that x is
    // the tangent of half the pitch. Doubling the arctangent and multiplying by 57.29578 gives
    // degrees: x = -1 is -45 * 2 = -90, and negative means up.
    const float pitch = LookRotator::ClampPitch(rig->look.viewTargetRotation, -360, 360).x;
    EXPECT_NEAR(2.0f * 57.29578f * std::atan(pitch), -90.0f, 0.5f) << "held at 90 up";
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
}

TEST_F(WalkRigTest, PushesALooseBodyAndStopsAtAWall) {
    auto crate = Box("Crate", {0, 0.5f, 2.0f}, {1, 1, 1});
    auto body = crate->gameObjectPtr()->AddComponent<Rigidbody>();
    body->SetMass(1.0f);
    InputRegistry::SetAxisValue("Vertical", 1.0f);
    // At 2 units a second the rig would go 3 units, well past the crate's near face at z = 1.5.
    Run(1.5f);
    EXPECT_GT(crate->transform()->position().z, 2.2f) << "pushed ahead";

    Box("Wall", {4.0f, 1.5f, 0}, {1, 3, 20});  // its face at x = 3.5
    InputRegistry::SetAxisValue("Vertical", 0.0f);
    InputRegistry::SetAxisValue("Horizontal", 1.0f);
    // Six units of walking, far more than the way to the wall, so the rig ends up pressed against
    // it.
    Run(3.0f);
    // The feet are on the axis of the capsule, which therefore stops one radius short of the face.
    EXPECT_LT(Feet().x, 3.5f - rig->characterController->radius() + 0.05f);
    EXPECT_GT(Feet().x, 2.5f) << "walked up to it";
}

TEST_F(WalkRigTest, StandingOnALooseBodyDoesNotPushIt) {
    auto crate = Box("Crate", {0, 0.5f, 3.0f}, {2, 1, 2});
    auto body = crate->gameObjectPtr()->AddComponent<Rigidbody>();
    body->SetMass(1.0f);
    Run(0.5f);
    // Sets the rig down 0.05 above the crate's top at y = 1, so it lands on the body from above.
    rig->transform()->SetPosition({0, 1.05f, 3.0f});
    Run(1.0f);
    // Beside the crate the feet would be at 0, and the checks below would pass without testing
    // anything.
    ASSERT_GT(Feet().y, 0.9f) << "standing on it";
    EXPECT_NEAR(crate->transform()->position().z, 3.0f, 0.02f);
    EXPECT_NEAR(crate->transform()->position().x, 0.0f, 0.02f);
}
