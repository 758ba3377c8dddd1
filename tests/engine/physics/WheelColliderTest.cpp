// Wheel colliders on Bullet's vehicle: a four-wheeled body rests on its springs, drives
// forward under motor torque, turns right with a positive steer angle and brakes.
#include "engine/physics/WheelCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Ref;
using engine::Rigidbody;
using engine::Vector3;
using engine::WheelCollider;

class WheelColliderTest : public physicstest::PhysicsTest {
protected:
    // The wheels are created front pair first and left before right, so rear[0], which a later
    // test reads, is the wheel at x = -0.8, z = -1.3. The body is 0.4 high and starts at y = 1,
    // which puts the wheel objects at y = 0.8 and lets the car drop onto its springs.
    void SetUp() override {
        PhysicsTest::SetUp();
        floor = Floor();
        car = GameObject::Create("Car");
        car->transform()->SetPosition({0, 1.0f, 0});
        auto body = car->AddComponent<engine::BoxCollider>();
        body->SetSize({1.6f, 0.4f, 3.6f});
        rigidbody = car->AddComponent<Rigidbody>();
        rigidbody->SetMass(800.0f);
        // The sign of z alone decides the axle: 1.3 goes into front, -1.3 into rear, and the tests
        // steer one list and drive the other.
        for (float z : {1.3f, -1.3f}) {
            for (float x : {-0.8f, 0.8f}) {
                auto wheelObject = GameObject::Create(z > 0 ? "Front" : "Rear");
                wheelObject->transform()->SetParent(car->transform(), false);
                wheelObject->transform()->SetLocalPosition({x, -0.2f, z});
                auto wheel = wheelObject->AddComponent<WheelCollider>();
                wheel->radius = 0.35f;
                wheel->suspensionDistance = 0.3f;
                wheel->suspensionSpring = {20000.0f, 2500.0f, 0.5f};
                (z > 0 ? front : rear).push_back(wheel);
            }
        }
    }
    std::vector<Ref<WheelCollider>> all() const {
        std::vector<Ref<WheelCollider>> wheels = front;
        wheels.insert(wheels.end(), rear.begin(), rear.end());
        return wheels;
    }

    Ref<engine::BoxCollider> floor;
    Ref<GameObject> car;
    Ref<Rigidbody> rigidbody;
    std::vector<Ref<WheelCollider>> front;
    std::vector<Ref<WheelCollider>> rear;
};

TEST_F(WheelColliderTest, ACarRestsOnItsSprings) {
    // The car starts above its resting height, so it needs time to drop and stop bouncing before
    // forces and heights can be compared with fixed values.
    Simulate(3.0f);
    for (const auto& wheel : all()) {
        EXPECT_TRUE(wheel->isGrounded());
        engine::WheelHit hit;
        ASSERT_TRUE(wheel->GetGroundHit(hit));
        EXPECT_TRUE(hit.collider == floor);
        EXPECT_NEAR(hit.point.y, 0.0f, 0.01f);
        // At rest the four springs share the weight equally: 800 * 9.81 / 4 = 1962 N per wheel.
        // The tolerance of 200 leaves room for small remaining movement.
        EXPECT_NEAR(hit.force, 800.0f * 9.81f / 4.0f, 200.0f);
        Vector3 center;
        Quaternion rotation;
        wheel->GetWorldPose(center, rotation);
        EXPECT_NEAR(center.y, 0.35f, 0.01f);  // a radius above the ground
    }
    // Subtracting 0.2, half the body's height, gives its underside. The upper limit of 1.0 is the
    // starting height, so the car must also have sunk from where it was placed.
    Vector3 position = car->transform()->position();
    // The body floats on the wheels, above the ground and level.
    EXPECT_GT(position.y - 0.2f, 0.1f);
    EXPECT_LT(position.y, 1.0f);
    EXPECT_LT(Quaternion::Angle(car->transform()->rotation(), Quaternion::identity()), 1.0f);
    EXPECT_LT(rigidbody->velocity().magnitude(), 0.05f);
    EXPECT_TRUE(
        engine::Physics::RaycastAll(engine::Ray(Vector3(0, 5, 0), Vector3::down())).size() ==
        2);  // the car body and the floor, not the wheels
}

TEST_F(WheelColliderTest, MotorTorqueDrivesForwardAndSteeringTurnsRight) {
    // The wheels must be on the ground before torque is applied, since a hanging wheel has nothing
    // to push against.
    Simulate(1.0f);
    for (const auto& wheel : rear) {
        wheel->motorTorque = 400.0f;
    }
    Simulate(2.0f);
    EXPECT_GT(car->transform()->position().z, 1.0f);
    // With no steering yet, equal torque on both rear wheels must keep the car on the line x = 0;
    // the later sideways check relies on this.
    EXPECT_NEAR(car->transform()->position().x, 0.0f, 0.05f);
    EXPECT_GT(rear[0]->rpm(), 10.0f);

    // Only the front pair steers, while the rear torque of 400 set earlier stays on, so the car
    // keeps driving through the turn.
    for (const auto& wheel : front) {
        wheel->steerAngle = 25.0f;
    }
    Simulate(2.0f);
    EXPECT_GT(car->transform()->position().x, 0.5f);
    // The lower bound asks for a real turn to the right. The upper one rejects a left turn that
    // comes back as a wrapped angle, such as 350 in place of -10.
    float yaw = car->transform()->eulerAngles().y;
    EXPECT_GT(yaw, 10.0f);
    EXPECT_LT(yaw, 180.0f);

    // Off the motor and on the brakes, it stops.
    for (const auto& wheel : all()) {
        // Torque stays on a wheel until it is changed, so it has to be cleared or the motor would
        // work against the brakes. The steer angle of 25 is left in place while the car stops.
        wheel->motorTorque = 0.0f;
        wheel->brakeTorque = 3000.0f;
    }
    Simulate(3.0f);
    EXPECT_LT(rigidbody->velocity().magnitude(), 0.1f);
}

}  // namespace
