// The orbit camera: its angle clamp, the pitch and distance limits, and pointer orbits that
// start without a jump.
#include "engine/core/Engine.h"
#include "game/voxel/maker/ModelOrbitCamera.h"
#include "tests/game/voxel/maker/MakerFixture.h"

using namespace engine;
using namespace blockbox;

namespace {

class ModelOrbitCameraTest : public makertest::MakerTest {
protected:
    // The distance and the three pointers are in place before the first frame runs, so each test
    // starts with a camera that has already been updated with them.
    void SetUp() override {
        MakerTest::SetUp();
        Ref<GameObject> object = GameObject::Create("Camera");
        object->transform()->SetPosition(Vector3(0, 0, -5));
        camera = object->AddComponent<ModelOrbitCamera>();
        camera->distance = 5.0f;
        camera->pointerA = GameObject::Create("A");
        camera->pointerB = GameObject::Create("B");
        camera->pointerC = GameObject::Create("C");
        Frame();
    }
    // Moves relative to the present position and runs one frame, so each call is exactly one step
    // of pointer movement.
    void MovePointerA(Vector3 by) {
        camera->pointerA->transform()->SetPosition(camera->pointerA->transform()->position() + by);
        Frame();
    }
    Ref<ModelOrbitCamera> camera;
};

}  // namespace

TEST_F(ModelOrbitCameraTest, ClampAngleWrapsOnceThenClamps) {
    // One turn brings -370 to -10 and 370 to 10, both inside the limits. 100 is less than a turn,
    // so it only clamps to 80. -800 is still -440 after one turn and clamps to -80.
    const struct {
        float angle, expected;
    } cases[] = {{-370, -10}, {370, 10}, {100, 80}, {-100, -80}, {45, 45}, {-800, -80}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(ModelOrbitCamera::ClampAngle(c.angle, -80, 80), c.expected) << c.angle;
    }
}

TEST_F(ModelOrbitCameraTest, StartsWithTheDefaultsAndMakesItsTarget) {
    EXPECT_TRUE(camera->target);
    EXPECT_FLOAT_EQ(camera->maxDistance, 20.0f);
    EXPECT_FLOAT_EQ(camera->minDistance, 0.6f);
    EXPECT_FLOAT_EQ(camera->xSpeed, 200.0f);
    EXPECT_EQ(camera->yMinLimit, -80);
    EXPECT_EQ(camera->yMaxLimit, 80);
    EXPECT_EQ(camera->zoomRate, 40);
    EXPECT_FLOAT_EQ(camera->zoomDampening, 5.0f);
    EXPECT_FLOAT_EQ(camera->rotateFactor, 0.01f);
    EXPECT_FLOAT_EQ(camera->currentDistance, 5.0f);
}

TEST_F(ModelOrbitCameraTest, PointerOrbitsKeepThePitchInsideEightyDegrees) {
    camera->usePointerObjects = true;
    camera->pointerRotate = true;
    camera->pointerA->transform()->SetPosition(Vector3(300, 300, 0));
    Frame();
    EXPECT_FLOAT_EQ(camera->xDeg, 0.0f) << "the first frame from a zero pointer does not jump";
    // Each stroke is spread over ten frames, -50 units a frame and then +100, so the pitch is
    // pushed one way and then well past its start the other way.
    for (float dy : {-500.0f, 1000.0f}) {
        for (int i = 0; i < 10; ++i) {
            MovePointerA(Vector3(40, dy / 10, 0));
        }
        EXPECT_GE(camera->yDeg, -80.0f);
        EXPECT_LE(camera->yDeg, 80.0f);
    }
    // Two strokes of ten moves make 20 steps of 40 units. With speed 200 and factor 0.01 that is
    // 1600 degrees, which also proves that the jump to (300, 300) added nothing.
    EXPECT_FLOAT_EQ(camera->xDeg, 20 * 40 * 200 * 0.01f) << "the yaw is never wrapped";
}

TEST_F(ModelOrbitCameraTest, PinchAndScrollKeepTheDistanceBetweenTheLimits) {
    camera->usePointerObjects = true;
    camera->pointerPinch = true;
    camera->pointerB->transform()->SetPosition(Vector3(100, 0, 0));
    Frame();
    // In the first pass pointer B slides from 100 out to 5100. In the second it snaps back to 100
    // in the first frame and then rests, leaving 59 frames for the distance to settle.
    for (float spread : {5000.0f, 0.0f}) {
        for (int i = 0; i < 60; ++i) {
            camera->pointerB->transform()->SetPosition(
                Vector3(100 + spread * (i + 1) / 60.0f, 0, 0));
            Frame();
        }
        EXPECT_GE(camera->desiredDistance, 0.6f);
        EXPECT_LE(camera->desiredDistance, 20.0f);
        EXPECT_GE(camera->currentDistance, 0.6f - 1e-4f);
    }
}

TEST_F(ModelOrbitCameraTest, TouchOrbitLeavesTheDistanceAlone) {
    // 30 lies beyond the maximum of 20, so a clamp during the touch orbit would show. Init is
    // called again because the setup frame has already run with a distance of 5.
    camera->distance = 30.0f;
    camera->Init();
    camera->touchOrbit = true;
    Frame(5);
    EXPECT_FLOAT_EQ(camera->currentDistance, 30.0f);
    EXPECT_NEAR((camera->transform()->position() - camera->target->position()).magnitude(), 30.0f,
                1e-3f);
}
