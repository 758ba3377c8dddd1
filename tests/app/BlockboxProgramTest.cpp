// Runs the blockbox program itself, as automation does, and checks its exit codes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/board/BoardNames.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ProgramPath;
using testsupport::RunProgram;

// Gives each test its own data folder and skips it when the program has not been built. Script
// writes to the same run.txt on each call, so a test must finish one run before it prepares the
// next script.
class BlockboxProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(ProgramPath())) {
            GTEST_SKIP() << "the blockbox program is not built at " << ProgramPath();
        }
    }
    fs::path Script(const std::string& text) {
        fs::path path = data.path() / "run.txt";
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the program starts.
        std::ofstream(path) << text;
        return path;
    }
    testsupport::TempDataDir data;
};

}  // namespace

TEST_F(BlockboxProgramTest, DemoRunsHeadlessAndKeepsItsLaunchCount) {
    fs::path log = data.path() / "run.log";
    EXPECT_EQ(RunProgram({"--headless", "--scene", "Demo", "--frames", "90", "--strict", "--log",
                          log.string()}),
              0);
    // The second run is a new process, so it can report launch number 2 only if the first one
    // stored its count.
    EXPECT_EQ(RunProgram({"--headless", "--scene", "Demo", "--frames", "5", "--log", log.string()}),
              0);
    std::ifstream in(log);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find("Demo launch number 2"), std::string::npos) << text;
}

TEST_F(BlockboxProgramTest, TheGameStartsAtTheSplash) {
    // No scene is named here, so this checks the program's own choice of first scene.
    EXPECT_EQ(RunProgram({"--headless", "--script",
                          Script("wait 10\nexpect-object Splash\n").string(), "--strict"}),
              0);
}

// The size is fixed because the tap is in pixels: 7 % of 1000 is 70 and 90 % of 800 is 720. A
// change of size or button place needs new tap numbers.
TEST_F(BlockboxProgramTest, TheMenuOpensTheWorkshopFromItsCornerButton) {
    // The button stands at (7 %, 90 %) of the screen, bottom left origin.
    EXPECT_EQ(RunProgram({"--headless", "--scene", "Menu", "--size", "1000x800", "--script",
                          Script("wait 10\nexpect-object WorkshopButton\ntap 70 720\nwait 20\n"
                                 "expect-object Workshop\n")
                              .string(),
                          "--strict"}),
              0);
}

TEST_F(BlockboxProgramTest, TheEditorOpensOnTheBoardWithItsStartPiece) {
    std::string script =
        std::string("wait 10\nexpect-object ") + blockbox::BoardNames::kind0Name + "\n";
    EXPECT_EQ(RunProgram({"--headless", "--scene", "Editor", "--script", Script(script).string(),
                          "--strict"}),
              0);
}

TEST_F(BlockboxProgramTest, AScriptThatFailsMakesTheRunFail) {
    // The first run is the counterpart of the second: the same scene with an object that is there
    // gives 0, so the 1 below comes from the missing object. The runs after them expect 2, the
    // code for input that cannot be used at all: an unknown command, a drag ending in 0, an
    // unknown scene or a frame count that is no number.
    EXPECT_EQ(RunProgram({"--headless", "--scene", "Demo", "--script",
                          Script("wait 40\nexpect-object Tower\n").string()}),
              0);
    EXPECT_EQ(RunProgram({"--headless", "--scene", "Demo", "--script",
                          Script("wait 2\nexpect-object Nowhere\n").string()}),
              1);
    EXPECT_EQ(RunProgram({"--headless", "--script", Script("fly away\n").string()}), 2);
    // A folder is not a script (it would read as an empty one and pass).
    EXPECT_EQ(RunProgram({"--headless", "--script", data.path().string()}), 2);
    EXPECT_EQ(RunProgram({"--headless", "--script", Script("wait 1\ndrag 1 2 3 4 0\n").string()}),
              2);
    EXPECT_EQ(RunProgram({"--headless", "--scene", "NoSuchScene", "--frames", "1"}), 2);
    EXPECT_EQ(RunProgram({"--frames", "x"}), 2);
}

TEST_F(BlockboxProgramTest, AScriptedRunWritesScreenshots) {
    fs::path shot = data.path() / "tower.png";
    fs::path last = data.path() / "last.png";
    // Two pictures are asked for in different ways, one by a script command after 80 frames and
    // one by the --screenshot option.
    std::string script =
        "wait 80\nexpect-object Block5\nscreenshot " + shot.string() + "\ntap 512 384\nwait 3\n";
    EXPECT_EQ(RunProgram({"--scene", "Demo", "--script", Script(script).string(), "--screenshot",
                          last.string(), "--strict"}),
              0);
    // Must stop the test on failure, because file_size throws for a missing file.
    ASSERT_TRUE(fs::exists(shot));
    EXPECT_GT(fs::file_size(shot), 2000u) << "a rendered scene, not an empty image";
    EXPECT_TRUE(fs::exists(last));
}

// Without drawing the script's logic runs as before, and a screenshot cannot be taken.
TEST_F(BlockboxProgramTest, ARunWithoutDrawingKeepsItsLogicAndRefusesScreenshots) {
    EXPECT_EQ(RunProgram({"--headless", "--no-draw", "--scene", "Demo", "--strict", "--script",
                          Script("wait 80\nexpect-object Block5\n").string()}),
              0);
    const fs::path shot = data.path() / "never.png";
    // The script itself is well formed, so the refused screenshot counts as a failed run, 1, and
    // not as unusable input, 2.
    EXPECT_EQ(RunProgram({"--headless", "--no-draw", "--scene", "Demo", "--script",
                          Script("wait 2\nscreenshot " + shot.string() + "\n").string()}),
              1);
    EXPECT_FALSE(fs::exists(shot));
}
