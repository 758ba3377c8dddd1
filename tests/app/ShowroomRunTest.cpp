// The showroom as a child sees it: a scripted headless run in strict mode and a look at
// its screenshot.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/foundation/ShowroomScene.h"
#include "tests/support/ScreenshotImage.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using engine::Color;
using testsupport::ProgramPath;
using testsupport::ReadPng;
using testsupport::RunProgram;

}  // namespace

TEST(ShowroomRun, ToysPondAndSpinnerAreOnScreen) {
    if (!fs::exists(ProgramPath())) {
        GTEST_SKIP() << "the blockbox program is not built at " << ProgramPath();
    }
    testsupport::TempDataDir data;
    const fs::path early = data.path() / "showroom-early.png";
    const fs::path later = data.path() / "showroom-later.png";
    const fs::path script = data.path() / "showroom.txt";
    // The script is written through a temporary stream that closes with the statement, before the
    // program reads it. The wait of 25 between the screenshots gives the toys time to move.
    std::ofstream(script) << "wait 20\nexpect-object " << blockbox::ShowroomScene::handName
                          << "\nexpect-object " << blockbox::ShowroomScene::spinnerName
                          << "\nscreenshot " << early.string() << "\nwait 25\nscreenshot "
                          << later.string() << "\n";
    ASSERT_EQ(RunProgram({"--headless", "--scene", blockbox::ShowroomScene::sceneName, "--script",
                          script.string(), "--strict", "--size", "800x600"}),
              0);
    auto first = ReadPng(early);
    auto second = ReadPng(later);
    ASSERT_TRUE(first && second);
    // Fatal, because the fixed pixel positions below only make sense in an 800 wide picture.
    ASSERT_EQ(first->width(), 800);
    // Rows count from the bottom, so y 590 of 600 lies near the top edge, here in the left corner.
    const Color sky = first->GetPixel(10, 590);
    EXPECT_GT(sky.b, 0.9f) << "a bright sky";
    // The spinner in the top-right corner is not sky.
    int spinnerPixels = 0;
    // The box gives 50 x 50 = 2,500 samples, and a little over 1.6 % of them must differ from the
    // sky.
    for (int x = 690; x < 790; x += 2) {
        for (int y = 490; y < 590; y += 2) {
            const Color c = first->GetPixel(x, y);
            // Blue is left out, so a pixel that differs from the sky in blue alone is not counted.
            spinnerPixels += std::abs(c.r - sky.r) + std::abs(c.g - sky.g) > 0.2f;
        }
    }
    EXPECT_GT(spinnerPixels, 40);
    // The toys move: the two pictures differ.
    int changed = 0;
    // These are 200 x 150 = 30,000 samples, of which more than 100 must change.
    for (int x = 0; x < 800; x += 4) {
        for (int y = 0; y < 600; y += 4) {
            const Color a = first->GetPixel(x, y);
            const Color b = second->GetPixel(x, y);
            changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.1f;
        }
    }
    EXPECT_GT(changed, 100);
}
