// Rigid bodies: falling and resting on floors of each kind, forces and impulses, kinematic
// bodies, sleep, teleporting, and bodies made of several colliders.
#include <limits>

#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using engine::ForceMode;
using engine::GameObject;
using engine::Quaternion;
using engine::Ref;
using engine::Rigidbody;
using engine::Vector3;

// The tests build bodies, advance them with Simulate and compare positions, velocities and tilt
// with values from elementary mechanics, with tolerances for the fixed step and the contact
// solver. FallingBox and Floating return the Rigidbody, and tests reach the object and its
// transform through it. Cases that run in a loop call FreshWorld first, so no body, floor or
// velocity from one round affects the next. Some effects are checked right after the call and
// others only after a step, and that timing is part of what is tested.
class RigidbodyTest : public physicstest::PhysicsTest {
protected:
    // Scales the box before adding the Rigidbody, so the body is created with the collider already
    // at its final size.
    static Ref<Rigidbody> FallingBox(const Vector3& position, const Vector3& scale = {1, 1, 1}) {
        auto box = Box("Body", position);
        box->transform()->SetLocalScale(scale);
        return box->gameObject()->AddComponent<Rigidbody>();
    }
    // With gravity off and no floor, velocity changes only through what the test applies, and the
    // mass is known.
    static Ref<Rigidbody> Floating(float mass) {
        auto body = FallingBox({0, 5, 0});
        body->SetUseGravity(false);
        body->SetMass(mass);
        return body;
    }
};

TEST_F(RigidbodyTest, ADroppedBodyComesToRestOnTheFloor) {
    enum class FloorKind { Box, ConcaveMesh, ConvexMesh };
    struct Case {
        const char* name;
        FloorKind floor;
        Vector3 scale;
        bool sphere;
        float restHeight;
    };
    const Case cases[] = {
        {"cube on box floor", FloorKind::Box, {1, 1, 1}, false, 0.5f},
        {"cube on mesh floor", FloorKind::ConcaveMesh, {1, 1, 1}, false, 0.5f},
        {"cube on convex floor", FloorKind::ConvexMesh, {1, 1, 1}, false, 0.5f},
        {"flat slab", FloorKind::Box, {2, 0.5f, 1.5f}, false, 0.25f},
        {"ball on mesh floor", FloorKind::ConcaveMesh, {1, 1, 1}, true, 0.5f},
    };
    for (const Case& c : cases) {
        FreshWorld();
        auto floor = GameObject::Create("Floor");
        floor->transform()->SetPosition({0, -0.5f, 0});
        // A unit shape scaled to 40 x 1 x 40 and centred at y = -0.5 has its top at y = 0, so each
        // rest height is simply half the height of the object: 0.25 for the slab.
        floor->transform()->SetLocalScale({40, 1, 40});
        if (c.floor == FloorKind::Box) {
            floor->AddComponent<engine::BoxCollider>();
        } else {
            // Both mesh floors use the same cube mesh and differ only in the convex flag, so a
            // difference in the result points to how that flag is handled.
            auto mesh = floor->AddComponent<engine::MeshCollider>();
            mesh->SetConvex(c.floor == FloorKind::ConvexMesh);
            mesh->SetSharedMesh(physicstest::MakeCubeMesh());
        }
        auto object = GameObject::Create(c.name);
        object->transform()->SetPosition({1, 3, -2});
        object->transform()->SetLocalScale(c.scale);
        if (c.sphere) {
            object->AddComponent<engine::SphereCollider>();
        } else {
            object->AddComponent<engine::BoxCollider>();
        }
        auto body = object->AddComponent<Rigidbody>();

        // Falling 2.5 m takes about 0.7 s, which leaves more than two seconds to settle before the
        // speed is checked.
        Simulate(3.0f);
        Vector3 position = object->transform()->position();
        EXPECT_NEAR(position.y, c.restHeight, 0.02f) << c.name;
        EXPECT_NEAR(position.x, 1.0f, 0.02f) << c.name;
        EXPECT_NEAR(position.z, -2.0f, 0.02f) << c.name;
        EXPECT_LT(body->velocity().magnitude(), 0.05f) << c.name;
        // The tilt only tells something for boxes: a ball rests at the same height whichever way
        // it is turned.
        if (!c.sphere) {
            EXPECT_LT(Quaternion::Angle(object->transform()->rotation(), Quaternion::identity()),
                      1.0f)
                << c.name;
        }
    }
}

TEST_F(RigidbodyTest, GravityAcceleratesAFreeBodyAndCanBeTurnedOff) {
    auto falling = FallingBox({0, 10, 0});
    auto floating = FallingBox({5, 10, 0});
    floating->SetUseGravity(false);
    Simulate(1.0f);
    EXPECT_NEAR(falling->velocity().y, -9.81f, 0.01f);
    // The exact fall in one second is 4.905 m. Stepping at 0.02 s can shift that by about 9.81 x
    // 0.02 / 2 = 0.1 m, so the tolerance is wider than for the velocity.
    EXPECT_NEAR(falling->transform()->position().y, 10.0f - 4.905f, 0.15f);
    EXPECT_EQ(floating->transform()->position(), Vector3(5, 10, 0));

    // Removing gravity must stop the acceleration, not the motion: the speed gained so far has to
    // stay the same.
    engine::Physics::SetGravity({0, 0, 0});
    Vector3 speed = falling->velocity();
    Simulate(0.5f);
    EXPECT_EQ(falling->velocity(), speed);
}

TEST_F(RigidbodyTest, TheWorldStepsAtTheFixedStepWhateverTheFrameLength) {
    class StepCounter : public engine::Behaviour {
    public:
        // Runs once per fixed step, so the count shows the number of steps directly instead of
        // inferring it from the motion.
        void FixedUpdate() override { ++steps; }
        int steps = 0;
    };
    auto body = FallingBox({0, 100, 0});
    auto counter = body->gameObject()->AddComponent<StepCounter>();
    // Uneven frames adding up to one second: 50 steps of 0.02 s, whatever their grouping.
    for (float frame : {0.05f, 0.013f, 0.037f, 0.1f, 0.3f, 0.2f, 0.1f, 0.2f}) {
        // Time left over from a frame has to carry into the next. Counting only the whole steps
        // inside each frame gives 2 + 0 + 1 + 5 + 15 + 10 + 5 + 10 = 48, two short of the 50
        // expected.
        engine::Player::Step(frame);
    }
    EXPECT_EQ(counter->steps, 50);
    EXPECT_NEAR(body->velocity().y, -9.81f, 0.01f);
}

TEST_F(RigidbodyTest, MaterialsSetBounceAndFriction) {
    auto Surface = [](float friction, float bounciness) {
        auto material = engine::New<engine::PhysicMaterial>("Test");
        material->dynamicFriction = material->staticFriction = friction;
        material->bounciness = bounciness;
        // With Minimum on both surfaces the lower value decides: a floor bounciness of 1 leaves
        // the result to the ball, 0 or 0.8.
        material->frictionCombine = material->bounceCombine =
            engine::PhysicMaterialCombine::Minimum;
        return material;
    };
    // A ball dropped 2 m on a floor: kept energy decides how high it comes back.
    for (float bounciness : {0.0f, 0.8f}) {
        FreshWorld();
        Floor()->sharedMaterial = Surface(0.6f, 1.0f);
        auto ball = GameObject::Create("Ball");
        ball->transform()->SetPosition({0, 2.5f, 0});
        ball->AddComponent<engine::SphereCollider>()->sharedMaterial = Surface(0.6f, bounciness);
        ball->AddComponent<Rigidbody>();
        float highest = 0.0f;
        bool landed = false;
        for (int i = 0; i < 150; ++i) {
            Simulate(0.02f);
            float y = ball->transform()->position().y;
            // Heights count only once the centre has come below 0.6, close to its rest height of
            // 0.5; otherwise the start at 2.5 would be taken for the rebound.
            landed = landed || y < 0.6f;
            highest = landed ? std::max(highest, y) : highest;
        }
        if (bounciness == 0.0f) {
            EXPECT_LT(highest, 0.6f);
        } else {
            // Keeping 0.8 of the speed keeps 0.64 of the height: 2 m becomes 1.28 m, with the
            // centre near 1.78. The limit of 1.5 leaves room for losses in stepping.
            EXPECT_GT(highest, 1.5f);
        }
    }
    // A box pushed along the floor: without friction it keeps its speed.
    for (float friction : {0.0f, 0.6f}) {
        FreshWorld();
        Floor()->sharedMaterial = Surface(friction, 0.0f);
        auto body = FallingBox({0, 0.5f, 0});
        body->gameObject()->GetComponent<engine::BoxCollider>()->sharedMaterial =
            Surface(friction, 0.0f);
        // Lets the box settle into contact before it is pushed, so the friction acts from the
        // start of the measured second.
        Simulate(0.2f);
        body->SetVelocity({3, 0, 0});
        Simulate(1.0f);
        if (friction == 0.0f) {
            EXPECT_NEAR(body->velocity().x, 3.0f, 0.05f);
        } else {
            // Friction of 0.6 slows the box by about 0.6 x 9.81 = 5.9 m/s each second, so 3 m/s is
            // used up in roughly half a second.
            EXPECT_LT(body->velocity().x, 0.1f);
        }
    }
}

TEST_F(RigidbodyTest, ForceModesChangeVelocityAsDocumented) {
    struct Case {
        ForceMode mode;
        Vector3 expected;  // velocity after one step, for (4, 0, 0) on 2 kg
    };
    // A mass of 2 separates the modes that divide by it from those that do not, and the 0.02 s
    // step separates the continuous ones from the instant ones: 0.04, 0.08, 2 and 4 m/s.
    const Case cases[] = {
        {ForceMode::Force, {4.0f / 2.0f * 0.02f, 0, 0}},
        {ForceMode::Acceleration, {4.0f * 0.02f, 0, 0}},
        {ForceMode::Impulse, {4.0f / 2.0f, 0, 0}},
        {ForceMode::VelocityChange, {4.0f, 0, 0}},
    };
    for (const Case& c : cases) {
        FreshWorld();
        auto body = Floating(2.0f);
        body->AddForce({4, 0, 0}, c.mode);
        Simulate(0.02f);
        EXPECT_NEAR(body->velocity().x, c.expected.x, 1e-4f) << static_cast<int>(c.mode);
        // Forces last one step; the velocity then stays.
        Simulate(0.1f);
        EXPECT_NEAR(body->velocity().x, c.expected.x, 1e-4f) << static_cast<int>(c.mode);
    }
}

TEST_F(RigidbodyTest, AnImpulseAwayFromTheCentreAlsoSpinsTheBody) {
    auto body = Floating(1.0f);
    // Pushed along +x at the top: it moves along +x and turns about -z... by the engine's
    // cross product, r x F = (0, .5, 0) x (1, 0, 0) = (0, 0, -.5).
    body->AddForceAtPosition({1, 0, 0}, Vector3(0, 5.5f, 0), ForceMode::Impulse);
    // Read without a step in between: an impulse changes the velocity at once.
    EXPECT_NEAR(body->velocity().x, 1.0f, 1e-4f);
    Vector3 spin = body->angularVelocity();
    // A uniform 1 kg unit cube has a moment of inertia of 1/6, so 0.5 of angular impulse gives
    // about -3 rad/s. The check asks only for the direction and a clear size.
    EXPECT_LT(spin.z, -0.5f);
    EXPECT_NEAR(spin.x, 0.0f, 1e-4f);
    EXPECT_NEAR(spin.y, 0.0f, 1e-4f);
    // At the centre of mass the lever arm is zero, so the spin adds nothing to the velocity of
    // that point.
    EXPECT_EQ(body->GetPointVelocity(body->worldCenterOfMass()), body->velocity());
}

TEST_F(RigidbodyTest, KinematicBodiesFollowTheirTransformAndPushDynamicOnes) {
    Floor();
    auto pusher = FallingBox({-3, 0.5f, 0});
    // A kinematic body is not driven by gravity or contacts, so it has to stand exactly where it
    // was put after half a second.
    pusher->SetIsKinematic(true);
    auto pushed = FallingBox({0, 0.5f, 0});
    Simulate(0.5f);
    EXPECT_EQ(pusher->transform()->position(), Vector3(-3, 0.5f, 0));

    for (int i = 0; i < 100; ++i) {
        // Each target is 0.04 m further and is reached by the step that follows, so every move
        // needs its own Simulate: 100 x 0.04 = 4 m, from -3 to 1.
        pusher->MovePosition(pusher->position() + Vector3(0.04f, 0, 0));
        Simulate(0.02f);
    }
    EXPECT_NEAR(pusher->transform()->position().x, 1.0f, 1e-3f);
    // The front of the pusher ends at x = 1.5, so a box touching it has its centre near 2.0; the
    // limit allows for slight overlap.
    EXPECT_GT(pushed->transform()->position().x, 1.9f);

    // Moving the transform of a dynamic body teleports it, keeping its velocity.
    pushed->transform()->SetPosition({10, 5, 0});
    pushed->SetVelocity({0, 0, 2});
    Simulate(0.02f);
    EXPECT_NEAR(pushed->transform()->position().x, 10.0f, 1e-3f);
    // One step at 2 m/s covers 0.04 m from the place the transform was set to.
    EXPECT_NEAR(pushed->transform()->position().z, 0.04f, 1e-3f);
}

TEST_F(RigidbodyTest, SleepAndWakeUp) {
    Floor();
    auto body = FallingBox({0, 0.5f, 0});
    Simulate(0.1f);
    EXPECT_FALSE(body->IsSleeping());
    body->Sleep();
    EXPECT_TRUE(body->IsSleeping());
    body->WakeUp();
    EXPECT_FALSE(body->IsSleeping());
    body->Sleep();
    // The impulse alone has to wake the body, since no step or WakeUp call comes between it and
    // the check.
    body->AddForce({0, 100, 0}, ForceMode::Impulse);
    EXPECT_FALSE(body->IsSleeping());

    // Left alone on the floor, it falls asleep by itself.
    FreshWorld();
    Floor();
    auto resting = FallingBox({0, 0.5f, 0});
    // The body was still awake after 0.1 s in the first half, so sleep needs a spell of stillness;
    // 4 s leaves plenty.
    Simulate(4.0f);
    EXPECT_TRUE(resting->IsSleeping());
}

TEST_F(RigidbodyTest, ChildCollidersMakeOneBody) {
    Floor();
    auto root = GameObject::Create("Dumbbell");
    root->transform()->SetPosition({0, 2, 0});
    // The body exists before any collider does, so each part added below has to find it through
    // the parent and join it, before any step runs.
    auto body = root->AddComponent<Rigidbody>();
    for (float x : {-1.0f, 1.0f}) {
        auto part = GameObject::Create("Part");
        part->transform()->SetParent(root->transform());
        part->transform()->SetLocalPosition({x, 0, 0});
        auto box = part->AddComponent<engine::BoxCollider>();
        EXPECT_TRUE(box->attachedRigidbody() == body);
    }
    Simulate(3.0f);
    // The root lies level with its two parts, whose half height is 0.5, and their even spacing at
    // -1 and 1 keeps it from tipping.
    EXPECT_NEAR(root->transform()->position().y, 0.5f, 0.02f);
    EXPECT_NEAR(root->transform()->position().x, 0.0f, 0.02f);
    EXPECT_LT(Quaternion::Angle(root->transform()->rotation(), Quaternion::identity()), 1.0f);

    // Queries see the parts where the body has taken them.
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(Vector3(1, 5, 0), Vector3::down(), hit));
    EXPECT_TRUE(hit.rigidbody == body);
    EXPECT_NEAR(hit.point.y, 1.0f, 0.02f);

    // Without its body the parts are static colliders again.
    engine::Object::DestroyImmediate(body);
    // Only the Rigidbody is gone, so the part is still hit at the same place but no longer names a
    // body.
    ASSERT_TRUE(engine::Physics::Raycast(Vector3(1, 5, 0), Vector3::down(), hit));
    EXPECT_TRUE(hit.rigidbody == nullptr);
    EXPECT_TRUE(hit.collider->attachedRigidbody() == nullptr);
}

TEST_F(RigidbodyTest, FrozenRotationKeepsABodyUpright) {
    Floor();
    auto body = FallingBox({0, 1.0f, 0});
    body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    // Pushing at the top of the box gives a torque of (0, 0.5, 0) x (0, 0, 5) = (2.5, 0, 0), which
    // would tip it forward if rotation were free. The push along z must still move it.
    body->AddForceAtPosition({0, 0, 5}, Vector3(0, 1.5f, 0), ForceMode::Impulse);
    Simulate(1.0f);
    EXPECT_LT(Quaternion::Angle(body->transform()->rotation(), Quaternion::identity()), 0.1f);
    EXPECT_GT(body->transform()->position().z, 0.5f);
}

// One NaN reaching the simulation spreads to the broadphase and rays start missing
// everything; such values are refused, and a collider whose transform is not finite
// stays where it was.
TEST_F(RigidbodyTest, ValuesThatAreNotFiniteAreRefusedAndTheWorldGoesOn) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    Floor();
    auto body = FallingBox({0, 3, 0});
    auto other = FallingBox({0.2f, 5, 0});
    auto walker = GameObject::Create("Walker")->AddComponent<engine::CharacterController>();
    walker->transform()->SetPosition({5, 1.1f, 5});
    auto lost = Box("Lost", {-5, 0.5f, -5});
    // Probes the floor at (3, 3), away from every other object here, so a miss means that the
    // world itself has broken.
    auto FloorIsHit = [] {
        engine::RaycastHit hit;
        return engine::Physics::Raycast(Vector3(3, 5, 3), Vector3::down(), hit) &&
               std::fabs(hit.point.y) < 1e-4f;
    };
    ASSERT_TRUE(FloorIsHit());

    body->AddForce({nan, 0, 0}, ForceMode::Impulse);
    // The force is finite here and only the point is not, so each argument has to be checked by
    // itself.
    body->AddForceAtPosition({1, 0, 0}, {0, inf, 0}, ForceMode::Impulse);
    body->AddTorque({0, nan, 0});
    body->SetVelocity({inf, 0, 0});
    body->SetAngularVelocity({0, 0, nan});
    body->MovePosition({nan, 1, 1});
    body->MoveRotation(Quaternion(nan, 0, 0, 1));
    walker->Move({inf, 0, 0});
    engine::Physics::SetGravity({0, nan, 0});
    lost->transform()->SetPosition({nan, 0, 0});
    // One warning for each of the nine refused calls, from AddForce to SetGravity. The bad
    // transform adds none yet, because no query or step has read it.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 9);
    EXPECT_TRUE(FloorIsHit());

    Simulate(2.0f);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "\"Lost\": its transform is not a finite"));
    EXPECT_TRUE(FloorIsHit());
    // The body lands straight below its start, and the second box rests on top of it at 0.5 + 1 =
    // 1.5, which fails if any refused value had taken effect.
    EXPECT_NEAR(body->transform()->position().y, 0.5f, 0.02f);
    EXPECT_NEAR(other->transform()->position().y, 1.5f, 0.05f);  // landed on the first
    EXPECT_NEAR(walker->transform()->position().x, 5.0f, 1e-4f);
    EXPECT_EQ(engine::Physics::gravity(), Vector3(0, -9.81f, 0));
    // The lost box is still hit where it was, and moves again once it has a place.
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(Vector3(-5, 5, -5), Vector3::down(), hit));
    EXPECT_TRUE(hit.collider == lost);
    // A finite position is enough to bring the collider back, and the next query finds it there
    // without a step.
    lost->transform()->SetPosition({-8, 0.5f, -8});
    ASSERT_TRUE(engine::Physics::Raycast(Vector3(-8, 5, -8), Vector3::down(), hit));
    EXPECT_TRUE(hit.collider == lost);
}

}  // namespace
