/*
 * Checks the screenshot manager with pictures that are really rendered. A camera clears the screen
 * to one colour, a capture is started, a frame runs, and the middle pixel then shows whether that
 * frame reached the texture. The shots may be read only after the frame, since starting a capture
 * does not yet fill them. Comparing texture references before and after shows which shots were
 * replaced.
 */
#include <filesystem>

#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "game/voxel/maker/MakerBridgeHandlers.h"
#include "game/voxel/maker/ScreenshotManager.h"
#include "tests/game/voxel/maker/MakerFixture.h"

using namespace engine;
using blockbox::ScreenshotManager;

namespace {

class ScreenshotManagerTest : public makertest::MakerTest {
protected:
    // A camera that clears the screen to `colour`.
    void ClearScreenTo(const Color& colour) {
        // The camera is made once and reused, so later calls change only the colour and no second
        // camera draws over it.
        if (!camera) {
            camera = GameObject::Create("Camera")->AddComponent<Camera>();
            camera->clearFlags = CameraClearFlags::SolidColor;
        }
        camera->backgroundColor = colour;
    }
    Ref<Camera> camera;
};

// One pixel is enough because the whole screen has a single colour.
Color32 Middle(const Ref<Texture2D>& shot) {
    return static_cast<Color32>(shot->GetPixel(shot->width() / 2, shot->height() / 2));
}

}  // namespace

TEST_F(ScreenshotManagerTest, ALaterManagerInTheNextSceneGoesAndTheFirstKeepsItsShots) {
    // Filled in when the second scene is built. It tests false below because a Ref to a destroyed
    // component no longer counts as set.
    Ref<ScreenshotManager> second;
    SceneManager::RegisterScene(
        "First", [] { GameObject::Create("Shots")->AddComponent<ScreenshotManager>(); });
    SceneManager::RegisterScene("Second", [&] {
        second = GameObject::Create("Shots again")->AddComponent<ScreenshotManager>();
    });
    ASSERT_TRUE(SceneManager::LoadSceneNow("First"));
    Ref<ScreenshotManager> first = ScreenshotManager::Instance;
    ASSERT_TRUE(first);
    Ref<Texture2D> shot0 = first->shot0;
    EXPECT_EQ(shot0->width(), Screen::width());

    SceneManager::LoadScene("Second");
    Frame(2);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Second");
    EXPECT_EQ(ScreenshotManager::Instance, first);
    EXPECT_FALSE(second);
    EXPECT_FALSE(GameObject::Find("Shots again")) << "the copy took its object with it";
    EXPECT_EQ(first->shot0, shot0);
}

TEST_F(ScreenshotManagerTest, CapturesTheFrameIntoTheShotsAsked) {
    Ref<ScreenshotManager> manager = GameObject::Create("Shots")->AddComponent<ScreenshotManager>();
    ClearScreenTo(Color(1, 0, 0, 1));
    Ref<Texture2D> placeholder1 = manager->shot1;
    manager->StartCaptureShot(0);
    Frame();
    EXPECT_EQ(Middle(manager->shot0), Color32(255, 0, 0, 255));
    EXPECT_EQ(manager->shot1, placeholder1) << "0 leaves the second shot alone";

    ClearScreenTo(Color(0, 0, 1, 1));
    // An argument of 1 captures the second shot along with the first: shot 0 was red until now and
    // must be blue in the loop below. All four shots are taken from one frame.
    manager->StartCaptureShot(1);
    manager->StartCaptureThirdShot();
    manager->StartCaptureFourthShot();
    Frame();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Middle(manager->Shot(i)), Color32(0, 0, 255, 255)) << "shot " << i;
    }
    EXPECT_NE(manager->shot0, manager->shot1) << "two captures of the same frame";
    // Valid indices run from 0 to 3, and the next one gives an empty reference.
    EXPECT_FALSE(manager->Shot(4));
}

TEST_F(ScreenshotManagerTest, TheBridgeReachesTheManager) {
    // The fixture clears the bridge before each test, so the handlers must be installed here for
    // the calls below to reach the manager.
    blockbox::InstallMakerBridge();
    Ref<ScreenshotManager> manager = GameObject::Create("Shots")->AddComponent<ScreenshotManager>();
    ClearScreenTo(Color(0, 1, 0, 1));
    Ref<Texture2D> before = manager->shot2;
    blockbox::MakerBridge::StartCaptureThirdShot();
    Frame();
    EXPECT_NE(manager->shot2, before);
    // Index 2 is the third shot, as the bridge counts from 0.
    EXPECT_EQ(blockbox::MakerBridge::Shot(2), manager->shot2);
    EXPECT_EQ(Middle(manager->shot2), Color32(0, 255, 0, 255));
}

TEST_F(ScreenshotManagerTest, SavesAJpegUnderASafeNameOnly) {
    Ref<ScreenshotManager> manager = GameObject::Create("Shots")->AddComponent<ScreenshotManager>();
    ClearScreenTo(Color(1, 1, 0, 1));
    manager->StartCaptureAndSaveJpg("holiday");
    Frame();
    const std::string path = ScreenshotManager::ScreenshotPath("holiday");
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    auto saved = Texture2D::LoadFromFile(path);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->width(), Screen::width());
    // Yellow has no blue, but JPEG is lossy, so a blue value of up to 15 is accepted.
    EXPECT_LT(std::abs(int(Middle(saved).b) - 0), 16) << "yellow, within JPEG error";

    // The first name would climb out of the screenshot folder and the second would point into a
    // subfolder. Each must be refused with an error of its own, hence the cleared log.
    for (const char* name : {"../outside", "a/b", ""}) {
        log.Clear();
        manager->StartCaptureAndSaveJpg(name);
        Frame();
        EXPECT_TRUE(log.Contains(LogType::Error, "is not a screenshot name")) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(dataDir.path() / "outside.jpg"));
}
