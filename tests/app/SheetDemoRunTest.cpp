// The sprite-sheet board as a person sees it: a scripted headless run in strict mode.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/foundation/SheetDemoScene.h"
#include "tests/support/ScreenshotImage.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using engine::Color;
using testsupport::ProgramPath;
using testsupport::ReadPng;
using testsupport::RunProgram;

// Counts the sampled pixels whose red, green and blue changes add up to more than 0.1. A step of 4
// both ways reads one pixel in sixteen, so a 900x600 picture gives 225 x 150 = 33,750 samples. The
// bounds come from a alone, so both pictures are expected to share one size.
int Differing(const engine::Texture2D& a, const engine::Texture2D& b) {
    int changed = 0;
    for (int x = 0; x < a.width(); x += 4) {
        for (int y = 0; y < a.height(); y += 4) {
            const Color p = a.GetPixel(x, y);
            const Color q = b.GetPixel(x, y);
            // The comparison binds tighter than +=, so a pixel adds 1 or 0, not its colour
            // distance.
            changed += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.1f;
        }
    }
    return changed;
}

}  // namespace

TEST(SheetDemoRun, PicturesAndPlayersAnimate) {
    if (!fs::exists(ProgramPath())) {
        GTEST_SKIP() << "the blockbox program is not built at " << ProgramPath();
    }
    using blockbox::SheetDemoScene;
    testsupport::TempDataDir data;
    const fs::path early = data.path() / "sheets-early.png";
    const fs::path later = data.path() / "sheets-later.png";
    const fs::path script = data.path() / "sheets.txt";
    // The stream is a temporary: it is flushed and closed at the end of this statement, so the
    // script is complete on disk before the program is started.
    std::ofstream(script) << "wait 10\nexpect-object " << SheetDemoScene::tappingName
                          << "\nexpect-object " << SheetDemoScene::bouncingName
                          << "\nexpect-object " << SheetDemoScene::setterName << "\nexpect-object "
                          << SheetDemoScene::atlasName << "\nexpect-object "
                          << SheetDemoScene::heldName << "\nscreenshot " << early.string()
                          << "\nwait 7\nscreenshot " << later.string() << "\n";
    ASSERT_EQ(RunProgram({"--headless", "--scene", SheetDemoScene::sceneName, "--script",
                          script.string(), "--strict", "--size", "900x600"}),
              0);
    auto first = ReadPng(early);
    auto second = ReadPng(later);
    // Fatal, because both pictures are dereferenced next.
    ASSERT_TRUE(first && second);
    EXPECT_GT(Differing(*first, *second), 50) << "the hands and players move";
}
