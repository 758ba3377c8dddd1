// Character controller: stops at walls (also at speed), slides along them, stands on and
// finds floors, climbs low steps but not high ones, leaves what it starts inside, and
// tells its behaviours what it hit.
#include "engine/physics/CharacterController.h"
#include "engine/physics/ControllerColliderHit.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using engine::CharacterController;
using engine::CollisionFlags;
using engine::GameObject;
using engine::HasFlag;
using engine::Ref;
using engine::Vector3;

// Drives one capsule walker over a box floor and compares where it ends up with positions worked
// out from the boxes. The fixture builds floor and walker, Walk advances the engine one frame
// before each Move and adds a small drop to it, and the tests then read the feet position, the
// returned flags and isGrounded. HitListener sits on the walker's object and gathers hit reports
// for as long as a test runs, so tests look at the newest entry or search the list.
class HitListener : public engine::Behaviour {
public:
    void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override {
        hits.push_back(hit);
    }
    std::vector<engine::ControllerColliderHit> hits;
};

class CharacterControllerTest : public physicstest::PhysicsTest {
protected:
    // The base SetUp resets the world and installs physics, so it has to run before anything is
    // created here.
    void SetUp() override {
        PhysicsTest::SetUp();
        floor = Floor();
        auto object = GameObject::Create("Walker");
        controller = object->AddComponent<CharacterController>();
        controller->SetCenter({0, 1, 0});  // the capsule's bottom is at the transform
        listener = object->AddComponent<HitListener>();
    }
    Vector3 feet() const { return controller->transform()->position(); }
    // Walks with gravity for `frames` frames of 1/50 s.
    CollisionFlags Walk(const Vector3& perFrame, int frames) {
        CollisionFlags flags = CollisionFlags::None;
        for (int i = 0; i < frames; ++i) {
            engine::Player::Step(0.02f);
            // The extra 0.1 down keeps pressing the walker onto the ground; without it a level
            // walk would not test for the floor. Only the last frame's flags are returned, and
            // zero frames give None.
            flags = controller->Move(perFrame + Vector3(0, -0.1f, 0));
        }
        return flags;
    }

    Ref<engine::BoxCollider> floor;
    Ref<CharacterController> controller;
    Ref<HitListener> listener;
};

TEST_F(CharacterControllerTest, StandsOnTheFloorAndFindsItWhenFalling) {
    controller->transform()->SetPosition({0, 2, 0});
    // From y = 2 a drop of 0.5 ends at 1.5, still clear of the floor, so the full distance is
    // covered and nothing is reported below.
    EXPECT_FALSE(HasFlag(controller->Move({0, -0.5f, 0}), CollisionFlags::Below));
    EXPECT_FALSE(controller->isGrounded());
    EXPECT_NEAR(feet().y, 1.5f, 1e-4f);

    // 30 frames of 0.1 offer 3 m of descent for the 1.5 m that remain, so about half of them push
    // against the floor.
    CollisionFlags flags = Walk(Vector3::zero(), 30);
    EXPECT_TRUE(HasFlag(flags, CollisionFlags::Below));
    EXPECT_TRUE(controller->isGrounded());
    EXPECT_NEAR(feet().y, 0.0f, 0.011f);
    // Together with the line above this is one-sided: a small gap over the floor is accepted,
    // sinking into it is not.
    EXPECT_GE(feet().y, 0.0f);
    ASSERT_FALSE(listener->hits.empty());
    EXPECT_TRUE(listener->hits.back().collider == floor);
    EXPECT_EQ(listener->hits.back().normal, Vector3::up());

    // Standing still, it keeps finding the floor under it.
    for (int i = 0; i < 10; ++i) {
        controller->Move({0, -0.002f, 0});
        EXPECT_TRUE(controller->isGrounded());
    }
}

TEST_F(CharacterControllerTest, WalksUpToAWallAndStops) {
    auto wall = Box("Wall", {3, 1.5f, 0}, {1, 3, 10});  // its face is at x = 2.5
    // The maximum over all frames catches a walker that enters the wall for one frame and is
    // pushed back out, which the final position alone would hide.
    float furthest = 0.0f;
    CollisionFlags flags = CollisionFlags::None;
    for (int i = 0; i < 60; ++i) {
        flags = Walk({0.1f, 0, 0}, 1);
        furthest = std::max(furthest, feet().x);
    }
    // The wall's face at 2.5 less the capsule's radius of 0.5 gives 2.0.
    EXPECT_LE(furthest, 2.0f);
    EXPECT_NEAR(feet().x, 2.0f, 0.011f);
    EXPECT_TRUE(HasFlag(flags, CollisionFlags::Sides));
    // Sides and Below must come from the same Move, because each one pushes into the wall and down
    // at once.
    EXPECT_TRUE(HasFlag(flags, CollisionFlags::Below));
    EXPECT_TRUE(controller->isGrounded());
    EXPECT_NEAR(feet().y, 0.0f, 0.011f);
    bool sawWall = false;
    for (const auto& hit : listener->hits) {
        sawWall = sawWall || hit.collider == wall;
    }
    EXPECT_TRUE(sawWall);

    // Nor does a single long move go through it.
    controller->transform()->SetPosition({0, 0, 0});
    // The wall is only 1 thick, so testing just the end point at x = 50 would miss it.
    controller->Move({50, 0, 0});
    EXPECT_LE(feet().x, 2.0f);
    EXPECT_GT(feet().x, 1.9f);
}

TEST_F(CharacterControllerTest, SlidesAlongAWallItMeetsAtAnAngle) {
    Box("Wall", {3, 1.5f, 0}, {1, 3, 20});
    controller->transform()->SetPosition({1.5f, 0, 0});
    // The walker needs 0.5 in x to reach the wall, about 5 frames. The z part must carry on
    // through all 30 frames, 30 * 0.1 = 3.0, well short of the wall's end at z = 10.
    Walk({0.1f, 0, 0.1f}, 30);
    EXPECT_NEAR(feet().x, 2.0f, 0.011f);
    EXPECT_NEAR(feet().z, 3.0f, 0.05f);
}

TEST_F(CharacterControllerTest, ClimbsALowStepButNotAHighOne) {
    Box("Low step", {3, 0.1f, -3}, {2, 0.2f, 2});  // 0.2 high, under stepOffset 0.3
    Box("High step", {3, 0.25f, 3}, {2, 0.5f, 2});
    Walk(Vector3::zero(), 5);

    // The steps lie in separate lanes, at z = -3 and z = 3, so each walk meets only one of them.
    controller->transform()->SetPosition({0, 0, -3});
    // 40 * 0.1 = 4 m of walking, and the step spans x = 2 to 4, so the walker ends while still
    // standing on top of it.
    Walk({0.1f, 0, 0}, 40);
    EXPECT_GT(feet().x, 3.5f);
    EXPECT_NEAR(feet().y, 0.2f, 0.011f);
    EXPECT_TRUE(controller->isGrounded());

    controller->transform()->SetPosition({0, 0, 3});
    Walk({0.1f, 0, 0}, 40);
    // The high step's face is at x = 2, and less the radius of 0.5 that stops the walker at 1.5.
    EXPECT_NEAR(feet().x, 1.5f, 0.011f);
    EXPECT_NEAR(feet().y, 0.0f, 0.011f);
}

TEST_F(CharacterControllerTest, LeavesABoxItStartsInside) {
    Box("Crate", {0.8f, 1, 0}, {1, 2, 1});  // overlaps the capsule by 0.2
    Walk(Vector3::zero(), 3);
    // The crate's near face is at 0.8 - 0.5 = 0.3 and the capsule reaches 0.5, so the shortest way
    // out is 0.2 towards -x.
    EXPECT_NEAR(feet().x, -0.2f, 0.02f);
    EXPECT_TRUE(controller->isGrounded());
}

TEST_F(CharacterControllerTest, SimpleMoveFallsAndWalks) {
    controller->transform()->SetPosition({0, 1, 0});
    bool grounded = false;
    for (int i = 0; i < 50; ++i) {
        engine::Player::Step(0.02f);
        // The argument is a speed, not a distance: 1 m/s over 50 frames of 0.02 s gives the 1.0 m
        // expected below. It has no downward part, so the fall from y = 1 comes from SimpleMove
        // itself.
        grounded = controller->SimpleMove({1, 0, 0});
    }
    EXPECT_TRUE(grounded);
    EXPECT_NEAR(feet().y, 0.0f, 0.011f);
    EXPECT_NEAR(feet().x, 1.0f, 0.03f);
    EXPECT_NEAR(controller->velocity().x, 1.0f, 0.01f);
}

TEST_F(CharacterControllerTest, RaysHitTheCapsuleUnlessItIsOnLayerTwo) {
    Walk(Vector3::zero(), 2);
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(Vector3(-5, 1, 0), Vector3::right(), hit));
    EXPECT_TRUE(hit.collider == controller);
    EXPECT_NEAR(hit.point.x, -0.5f, 1e-4f);
    controller->gameObject()->layer = engine::LayerMask::kIgnoreRaycast;
    // The capsule is 4.5 away, well within the range of 20, so the miss can only come from the
    // layer. The floor lies below this level ray.
    EXPECT_FALSE(engine::Physics::Raycast(Vector3(-5, 1, 0), Vector3::right(), 20.0f));
}

TEST_F(CharacterControllerTest, WalksThroughATriggerAndBothAreTold) {
    class ZoneListener : public engine::Behaviour {
    public:
        void OnTriggerEnter(const Ref<engine::Collider>& other) override {
            entered.push_back(other);
        }
        std::vector<Ref<engine::Collider>> entered;
    };
    auto zone = Box("Zone", {2, 1, 0}, {1, 2, 4});
    zone->SetIsTrigger(true);
    auto zoneListener = zone->gameObject()->AddComponent<ZoneListener>();
    auto walkerListener = controller->gameObject()->AddComponent<ZoneListener>();
    Walk({0.1f, 0, 0}, 40);
    EXPECT_GT(feet().x, 3.5f);
    // The overlap lasts for many frames, from about x = 1 to x = 3, yet entering is reported once.
    ASSERT_EQ(zoneListener->entered.size(), 1u);
    EXPECT_TRUE(zoneListener->entered.front() == controller);
    ASSERT_EQ(walkerListener->entered.size(), 1u);
    EXPECT_TRUE(walkerListener->entered.front() == zone);
}

}  // namespace
