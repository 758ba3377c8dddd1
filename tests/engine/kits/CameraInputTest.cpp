// Recording what cameras see: a cube moving across a 900 x 600 view for three seconds.
#include "engine/kits/CameraInput.h"
#include "engine/kits/FixedIntervalClock.h"
#include "engine/kits/VideoRecorder.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Window.h"
#include "tests/engine/kits/KitsFixture.h"
#include "tests/engine/kits/VideoProbe.h"

using namespace engine;

namespace {

// The recorder and VideoPoint both use this size, so the points computed for the probe match the
// pixels of the video.
constexpr int kWidth = 900;
constexpr int kHeight = 600;

// Opens one hidden GL window for the whole suite and gives each test a fresh world on top of it.
// The outcome of opening is kept in a static, because SetUpTestSuite runs before there is a test
// object.
class CameraInputTest : public kitstest::KitsTest {
protected:
    static void SetUpTestSuite() {
        // The final 0 leaves a driver chosen in the environment alone. SDL reads the variable when
        // video starts, so it has to be set before the window opens.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        windowOpen_ = Window::Open(320, 240, "kits tests", true);
    }
    static void TearDownTestSuite() { Window::Close(); }
    void SetUp() override {
        KitsTest::SetUp();
        ASSERT_TRUE(windowOpen_) << "no offscreen GL context";
        RenderSystem::Install();
        RenderTexture::SetActive(nullptr);
    }

    // A camera at z = -10 looking along +z at a white cube lit from the front.
    Ref<Camera> MakeScene(Ref<GameObject>& cube) {
        auto object = GameObject::Create("Camera");
        object->transform()->SetPosition(Vector3(0, 0, -10));
        auto camera = object->AddComponent<Camera>();
        // The luma checks rest on this plain black: background pixels must come out below 30 and
        // the lit cube above 60, a gap wide enough for lossy compression.
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = Color::black();
        camera->fieldOfView = 40.0f;
        GameObject::Create("Sun")->AddComponent<Light>()->intensity = 1.2f;
        cube = GameObject::CreatePrimitive(PrimitiveType::Cube);
        return camera;
    }
    // Where a world point lands in the video, from its top-left corner.
    static std::pair<int, int> VideoPoint(const Ref<Camera>& camera, const Vector3& world) {
        Vector3 viewport = camera->WorldToViewportPoint(world);
        int x = static_cast<int>(viewport.x * kWidth);
        // Viewport y runs up from the bottom while video rows run down from the top, hence the 1 -
        // y. A y of 0.25 lands in row 0.75 * 600 = 450.
        int y = static_cast<int>((1.0f - viewport.y) * kHeight);
        return {x, y};
    }

    static bool windowOpen_;
};

bool CameraInputTest::windowOpen_ = false;

// Dividing by 89 and not 90 puts the last of 90 frames exactly at the end: frame 0 gives x = -4
// and frame 89 gives x = +4.
Vector3 CubeAt(int frame) {
    return Vector3(-4.0f + 8.0f * frame / 89.0f, 0, 0);
}

}  // namespace

TEST_F(CameraInputTest, AThreeSecondRecordingOfAMovingCubeDecodesAsH264) {
    Ref<GameObject> cube;
    Ref<Camera> camera = MakeScene(cube);
    VideoRecorder recorder(kWidth, kHeight, 30, 4'000'000, 1.0f);
    FixedIntervalClock clock(30);
    // The input works with the recorder and clock declared above it. Locals are destroyed in
    // reverse order, so it goes before they do.
    CameraInput input(recorder, clock, {camera});
    for (int frame = 0; frame < 90; ++frame) {
        // The cube is placed before the step that renders it, so video frame n shows CubeAt(n).
        cube->transform()->SetPosition(CubeAt(frame));
        Player::Step(1.0f / 30.0f);
    }
    // Capturing stops before the recorder is told to finish, so no frame can arrive for a file
    // that is being closed.
    input.Dispose();
    EXPECT_EQ(input.framesCommitted(), 90);
    auto operation = recorder.FinishWriting();
    ASSERT_TRUE(operation->Wait());
    ASSERT_EQ(operation->error, "");

    // The cube's centre at its first and last places, and a corner it never reaches.
    auto start = VideoPoint(camera, CubeAt(0));
    auto end = VideoPoint(camera, CubeAt(89));
    auto probe = kitstest::Probe(operation->path, {start, end, {10, 10}});
    ASSERT_TRUE(probe.opened);
    EXPECT_EQ(probe.codec, "h264");
    EXPECT_EQ(probe.width, kWidth);
    EXPECT_EQ(probe.height, kHeight);
    // Comparing num with 30 * den accepts 30/1 and 60/2 alike and needs no division.
    EXPECT_EQ(probe.frameRate.num, 30 * probe.frameRate.den);
    EXPECT_EQ(probe.audioStreams, 0);
    EXPECT_EQ(probe.frames, 90);
    EXPECT_NEAR(probe.durationSeconds, 3.0, 0.05);
    // The size is asserted first because the checks below index by frame and then by point: 0 is
    // the start, 1 the end and 2 the corner.
    ASSERT_EQ(probe.luma.size(), 90u);
    EXPECT_GT(probe.luma[0][0], 60) << "the cube is at its start in the first frame";
    EXPECT_LT(probe.luma[0][1], 30);
    EXPECT_GT(probe.luma[89][1], 60) << "and at its end in the last";
    EXPECT_LT(probe.luma[89][0], 30);
    EXPECT_LT(probe.luma[45][2], 30);
}

TEST_F(CameraInputTest, TheCamerasOwnTargetIsKeptAndFastFramesAreNotRendered) {
    Ref<GameObject> cube;
    Ref<Camera> camera = MakeScene(cube);
    auto own = New<RenderTexture>(64, 64, 24);
    camera->targetTexture = own;
    VideoRecorder recorder(320, 240, 30);
    FixedIntervalClock clock(60);  // the game runs twice as fast as the video
    CameraInput input(recorder, clock, {camera});
    // The video needs a picture for every second game frame, so 20 steps at 60 a second commit 10.
    Player::Run(20, 1.0f / 60.0f);
    EXPECT_EQ(input.framesCommitted(), 10);
    // Recording borrows the camera's target for its own picture, so the game's texture has to be
    // back in place afterwards.
    EXPECT_EQ(camera->targetTexture, own);
    input.Dispose();
    // A disposed input no longer reacts to frames: four more steps would otherwise have added two
    // pictures.
    Player::Run(4, 1.0f / 60.0f);
    EXPECT_EQ(input.framesCommitted(), 10);
    auto operation = recorder.FinishWriting();
    ASSERT_TRUE(operation->Wait());
    EXPECT_EQ(kitstest::Probe(operation->path).frames, 10);
}
