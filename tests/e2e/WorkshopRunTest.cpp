// The voxel workshop end to end, in the headless blockbox program: the lesson's hints show
// and the lesson starts; a child tries the car and the robot, then paints, adds, removes,
// turns and zooms the dog by touch, saves it, sees it in the gallery with its thumbnail and
// opens it again from its tile; a second start of the program finds it respawned there and
// walking.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/workshop/GalleryScene.h"
#include "app/workshop/WorkshopScene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Texture2D.h"
#include "game/voxel/maker/ModelSaves.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using engine::Color;
using engine::Ref;
using engine::Texture2D;
using testsupport::ProgramPath;
using testsupport::RunProgram;

Ref<Texture2D> Load(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    auto image = engine::New<Texture2D>(2, 2);
    EXPECT_TRUE(image->LoadImage(bytes)) << path;
    return image;
}

// Pixels of the box (from the bottom left) that pass the test.
template <class Test>
int Count(const Ref<Texture2D>& image, int x0, int y0, int x1, int y1, Test test) {
    int count = 0;
    for (int y = y0; y < y1; y += 2) {
        for (int x = x0; x < x1; x += 2) {
            count += test(image->GetPixel(x, y)) ? 1 : 0;
        }
    }
    return count;
}

bool PaintBlue(const Color& c) {
    return c.b > c.r + 0.25f && c.b > c.g + 0.15f;
}

}  // namespace

TEST(WorkshopRun, APaintedModelIsSavedAndWalksInTheGalleryAfterARestart) {
    if (!fs::exists(ProgramPath())) {
        GTEST_SKIP() << "the blockbox program is not built at " << ProgramPath();
    }
    testsupport::TempDataDir data;
    const fs::path shots = data.path() / "shots";
    fs::create_directories(shots);
    auto shot = [&shots](const char* name) { return (shots / name).string(); };
    const fs::path script = data.path() / "build.txt";
    std::ofstream(script) << "expect-object " << blockbox::WorkshopScene::modelRootName
                          << "\n"
                          // The first visit's lesson gets ready with its hints, then the hand
                          // starts; the child skips it.
                          << "expect-object " << blockbox::WorkshopScene::hintNames[0] << "\n"
                          << "expect-object " << blockbox::WorkshopScene::hintNames[1] << "\n"
                          << "screenshot " << shot("hints.png") << "\n"
                          << "wait 60\nscreenshot " << shot("lesson.png") << "\n"
                          << "expect-no-object " << blockbox::WorkshopScene::hintNames[0] << "\n"
                          << "expect-object " << blockbox::WorkshopScene::tutorialName << "\n"
                          << "tap 770 600\nwait 5\n"
                          << "expect-no-object " << blockbox::WorkshopScene::tutorialName << "\n"
                          << "screenshot " << shot("start.png")
                          << "\n"
                          // The car, the robot, and back to the dog from the toolbar.
                          << "tap 590 55\nwait 5\nscreenshot " << shot("car.png") << "\n"
                          << "tap 698 55\nwait 5\nscreenshot " << shot("robot.png") << "\n"
                          << "tap 482 55\nwait 5\n"
                          // Blue from the palette, the brush, a stroke over the dog's ear and neck.
                          << "tap 857 420\ntap 294 55\ndrag 380 360 470 350 30\nwait 60\n"
                          << "screenshot " << shot("painted.png")
                          << "\n"
                          // A block on the head, a bite out of the back.
                          << "tap 70 55\ndrag 330 425 340 425 6\nwait 6\n"
                          << "tap 182 55\ndrag 480 330 500 330 6\nwait 60\n"
                          << "screenshot " << shot("built.png")
                          << "\n"
                          // Turn it from the sky beside it, then spread two fingers to zoom in.
                          << "drag 120 560 320 560 20\nwait 20\nscreenshot " << shot("turned.png")
                          << "\n"
                          << "pinch 400 330 100 220 20\nwait 40\nscreenshot " << shot("zoomed.png")
                          << "\n"
                          << "tap 860 55\nwait 5\nscreenshot " << shot("saving.png") << "\n"
                          << "wait 150\nexpect-object " << blockbox::GalleryScene::tileNamePrefix
                          << "1\n"
                          << "screenshot " << shot("gallery.png")
                          << "\n"
                          // Its tile opens it on the build screen again.
                          << "tap 480 52\nwait 10\nexpect-object "
                          << blockbox::WorkshopScene::modelRootName << "\nscreenshot "
                          << shot("reopened.png") << "\n";
    ASSERT_EQ(RunProgram({"--headless", "--scene", blockbox::WorkshopScene::sceneName, "--script",
                          script.string(), "--strict", "--size", "960x640"}),
              0);

    // The car is the red one; the robot has little red and much blue.
    auto carRed = [](const Color& c) { return c.r > 0.7f && c.g < 0.3f && c.b < 0.3f; };
    auto robotBlue = [](const Color& c) { return c.b > c.r + 0.2f && c.b > 0.55f && c.g < 0.7f; };
    auto inView = [&shots](const char* name, auto test) {
        return Count(Load(shots / name), 0, 110, 810, 640, test);
    };
    const int carInCar = inView("car.png", carRed);
    EXPECT_GT(carInCar, inView("start.png", carRed) + 200) << "the car took the dog's place";
    EXPECT_LT(inView("robot.png", carRed) * 4, carInCar);
    EXPECT_GT(inView("robot.png", robotBlue), inView("start.png", robotBlue) + 200);

    // The painted stroke shows in the view; the turn and the zoom change the picture.
    const int blueBefore = Count(Load(shots / "start.png"), 200, 250, 600, 450, PaintBlue);
    const int blueAfter = Count(Load(shots / "painted.png"), 200, 250, 600, 450, PaintBlue);
    EXPECT_GT(blueAfter, blueBefore + 20);
    auto dogPixels = [](const fs::path& path) {
        return Count(Load(path), 0, 110, 810, 640, [](const Color& c) { return c.r > c.b + 0.2f; });
    };
    EXPECT_GT(dogPixels(shots / "zoomed.png"), dogPixels(shots / "turned.png") * 3 / 2)
        << "zoomed in, the model fills more of the view";

    // Saved: one model with its thumbnail, shown in its tile.
    engine::PlayerPrefs::Close();
    EXPECT_EQ(blockbox::ModelSaves::SavedModelCount(), 1);
    engine::PlayerPrefs::Close();
    Ref<Texture2D> thumbnail = Load(blockbox::ModelSaves::ThumbnailPath(false, 1));
    EXPECT_EQ(thumbnail->width(), 256);
    EXPECT_GT(Count(thumbnail, 60, 60, 200, 200, PaintBlue), 0) << "the paint is in the picture";
    Ref<Texture2D> gallery = Load(shots / "gallery.png");
    EXPECT_GT(
        Count(gallery, 450, 10, 510, 70, [](const Color& c) { return c.r > 0.6f && c.b < 0.5f; }),
        20)
        << "the dog in its tile";
    EXPECT_GT(Count(Load(shots / "reopened.png"), 0, 110, 810, 640, PaintBlue), 20)
        << "the tapped tile's model, painted, back on the build screen";

    // Started again on the gallery: the creature is back and walks.
    const fs::path again = data.path() / "again.txt";
    std::ofstream(again) << "wait 30\nscreenshot " << shot("respawned.png") << "\n"
                         << "wait 45\nscreenshot " << shot("walked.png") << "\n";
    ASSERT_EQ(RunProgram({"--headless", "--scene", blockbox::GalleryScene::sceneName, "--script",
                          again.string(), "--strict", "--size", "960x640"}),
              0);
    Ref<Texture2D> first = Load(shots / "respawned.png"), later = Load(shots / "walked.png");
    auto creature = [](const Color& c) { return c.r > 0.7f && c.g > 0.45f && c.b < 0.45f; };
    const int there = Count(first, 0, 100, 960, 450, creature);
    EXPECT_GT(there, 100) << "a golden dog on the meadow";
    int moved = 0;
    for (int y = 100; y < 450; y += 4) {
        for (int x = 0; x < 960; x += 4) {
            moved += creature(first->GetPixel(x, y)) != creature(later->GetPixel(x, y)) ? 1 : 0;
        }
    }
    EXPECT_GT(moved, 20) << "it walked";
}
