// OnBecameVisible / OnBecameInvisible follow what the cameras see.
#include <filesystem>

#include "RenderFixture.h"
#include "SceneHelpers.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Window.h"
#include "tests/support/TestSupport.h"

using namespace engine;
using namespace rendertest;

namespace {

// Counts the messages instead of keeping a flag, so the tests can tell a single message from one
// repeated each frame. It has to sit on the same object as the renderer it watches.
class VisibilityProbe : public Behaviour {
public:
    int becameVisible = 0;
    int becameInvisible = 0;
    void OnBecameVisible() override { ++becameVisible; }
    void OnBecameInvisible() override { ++becameInvisible; }
};

}  // namespace

class VisibilityTest : public RenderTest {};

TEST_F(VisibilityTest, MessagesFollowTheCamerasView) {
    auto camera = MakeOrthoCamera(2.0f);
    auto cube = MakeColouredPrimitive(PrimitiveType::Cube, Color::white(), Vector3::zero());
    auto probe = cube->AddComponent<VisibilityProbe>();
    auto renderer = cube->GetComponent<MeshRenderer>();
    // No frame has run yet, so nothing has been found visible. Each later check likewise follows a
    // Step, which lets the change before it take effect.
    EXPECT_FALSE(renderer->isVisible());

    Step();
    EXPECT_TRUE(renderer->isVisible());
    EXPECT_EQ(probe->becameVisible, 1);
    Step();
    EXPECT_EQ(probe->becameVisible, 1);  // only on changes

    cube->transform()->SetPosition(Vector3(50, 0, 0));  // out of the frustum
    Step();
    EXPECT_FALSE(renderer->isVisible());
    EXPECT_EQ(probe->becameInvisible, 1);

    // Back in view but on a masked layer within the same frame, the cube goes from unseen to
    // unseen, so neither message is due and becameVisible stays at 1.
    cube->transform()->SetPosition(Vector3::zero());
    cube->layer = 9;
    // Clears bit 9 alone, so only layer 9 is hidden from this camera.
    camera->cullingMask = ~(1 << 9);  // culled by layer
    Step();
    EXPECT_FALSE(renderer->isVisible());
    EXPECT_EQ(probe->becameVisible, 1);

    // All bits of -1 are set, so layer 9 is included again and the cube becomes visible for the
    // second time.
    camera->cullingMask = -1;
    Step();
    EXPECT_EQ(probe->becameVisible, 2);

    // Behind the camera counts as not seen.
    cube->transform()->SetPosition(Vector3(0, 0, -20));
    Step();
    // Two losses of sight in total: leaving the frustum and going behind the camera. The masked
    // frame added none because the cube was already unseen.
    EXPECT_EQ(probe->becameInvisible, 2);
}

TEST_F(VisibilityTest, ADisabledRendererIsNotSeen) {
    MakeOrthoCamera(2.0f);
    auto cube = MakeColouredPrimitive(PrimitiveType::Cube, Color::white(), Vector3::zero());
    auto probe = cube->AddComponent<VisibilityProbe>();
    Step();
    EXPECT_EQ(probe->becameVisible, 1);
    cube->GetComponent<MeshRenderer>()->SetEnabled(false);
    Step();
    EXPECT_FALSE(cube->GetComponent<MeshRenderer>()->isVisible());
    // Becoming visible again counts as a new change only because the frame with the renderer
    // disabled marked it unseen; hence a second message.
    cube->GetComponent<MeshRenderer>()->SetEnabled(true);
    Step();
    EXPECT_EQ(probe->becameVisible, 2);
}

TEST_F(VisibilityTest, WithoutAGLContextCullingStillRunsAndNothingIsDrawn) {
    // Closing the window drops the context before the camera and cube are created, so the first
    // frame for them runs without one.
    Window::Close();
    ASSERT_FALSE(RenderDevice::hasContext());
    MakeOrthoCamera(2.0f);
    auto cube = MakeColouredPrimitive(PrimitiveType::Cube, Color::white(), Vector3::zero());
    auto probe = cube->AddComponent<VisibilityProbe>();
    // Capturing starts before the screenshot is requested and the frame is run, so a warning from
    // either is recorded.
    testsupport::LogCapture log;
    ScreenCapture::CaptureScreenshot(TempPath("never.png"));
    Step();
    EXPECT_EQ(probe->becameVisible, 1);
    EXPECT_EQ(RenderPipeline::lastFrameStats().drawCalls, 0);
    // Culling counts the cube as visible although no draw call follows; visibility and drawing are
    // counted separately.
    EXPECT_EQ(RenderPipeline::lastFrameStats().renderersVisible, 1);
    EXPECT_TRUE(log.Contains(LogType::Warning, "screenshot"));
    EXPECT_EQ(ScreenCapture::CaptureScreenshotAsTexture(), nullptr);
    // The rest of the test draws and needs a context, so failing to reopen the window ends it
    // here.
    ASSERT_TRUE(Window::Open(kScreenWidth, kScreenHeight, "render tests", true));
    // GPU copies made for the old context are remade in the new one.
    auto image = RenderAndCapture();
    EXPECT_EQ(PixelAt(image, 80, 60), Color32(255, 255, 255, 255));
}

// With drawing off a context is kept but frames only cull: the same visibility messages,
// no draw calls, screenshots skipped; turned back on, the next frame draws again.
TEST_F(VisibilityTest, WithDrawingOffFramesCullAndDrawNothing) {
    ASSERT_TRUE(RenderDevice::hasContext());
    MakeOrthoCamera(2.0f);
    auto cube = MakeColouredPrimitive(PrimitiveType::Cube, Color::white(), Vector3::zero());
    auto probe = cube->AddComponent<VisibilityProbe>();
    RenderPipeline::SetDrawingEnabled(false);
    testsupport::LogCapture log;
    ScreenCapture::CaptureScreenshot(TempPath("never.png"));
    Step();
    // The switch is static, so it is turned back on straight after the one frame under test, ahead
    // of the checks.
    RenderPipeline::SetDrawingEnabled(true);
    EXPECT_EQ(probe->becameVisible, 1);
    // The statistics describe the last frame run, which is still the one without drawing. They
    // change only when RenderAndCapture renders below.
    EXPECT_EQ(RenderPipeline::lastFrameStats().drawCalls, 0);
    EXPECT_EQ(RenderPipeline::lastFrameStats().camerasRendered, 0);
    EXPECT_EQ(RenderPipeline::lastFrameStats().renderersVisible, 1);
    EXPECT_TRUE(log.Contains(LogType::Warning, "drawing is off"));
    // The request is dropped, not put off until drawing returns: the warning was logged and no
    // file was written.
    EXPECT_FALSE(std::filesystem::exists(TempPath("never.png")));
    auto image = RenderAndCapture();
    EXPECT_GT(RenderPipeline::lastFrameStats().drawCalls, 0);
    EXPECT_EQ(PixelAt(image, 80, 60), Color32(255, 255, 255, 255));
}
