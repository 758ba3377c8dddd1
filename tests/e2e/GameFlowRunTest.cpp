// The way through the game, end to end in the headless program: the splash, the start
// screen (which installs the tutorial and first levels), the menu, the play button, the
// guided round on the tutorial level with its hand, the first level, and the back key out
// to the menu, which keeps the board in the scratch slot. The screenshots stay in
// build/.../e2e/flow-*.png.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/flow/FlowScenes.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/board/TutorialHand.h"
#include "game/foundation/PrefsStore.h"
#include "game/foundation/SettingsKeys.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using blockbox::FlowScenes;
using K = blockbox::SettingsKeys;

fs::path OutputDir() {
    fs::path dir = fs::path(testsupport::BinaryDir()) / "e2e";
    fs::create_directories(dir);
    return dir;
}

TEST(GameFlowRunTest, FromTheSplashThroughTheTutorialRoundAndBackToTheMenu) {
    testsupport::TempDataDir data;
    const fs::path out = OutputDir();
    auto shot = [&](const char* name) {
        return (out / (std::string("flow-") + name + ".png")).string();
    };
    // At 20 frames a second (the run's fixed step): the splash 4 s, the start screen 4 s,
    // the round about 45 s.
    constexpr int fps = 20;
    auto wait = [](double seconds) {
        return "wait " + std::to_string(static_cast<int>(seconds * fps)) + "\n";
    };
    const std::string hand = "TutorialHand";
    std::ostringstream script;
    script << wait(0.25) << "expect-object Splash\n"
           << wait(3.25) << "screenshot " << shot("splash") << "\n"
           << wait(1.0) << "expect-object " << FlowScenes::startPictureName << "\n"
           << wait(0.5) << "screenshot " << shot("start") << "\n"
           << wait(4.0) << "expect-object MenuBackdrop\nscreenshot " << shot("menu") << "\n"
           << "tap 512 261\n"
           << wait(1.5) << "expect-object " << hand << "\n"
           << wait(8.0) << "screenshot " << shot("round") << "\n"
           << wait(50.0) << "expect-no-object " << hand << "\n"
           << wait(2.0) << "check input-unlocked\ncheck pieces-on-board\nscreenshot "
           << shot("first-level") << "\n"
           << "key Escape\n"
           << wait(0.75) << "expect-object MenuBackdrop\nscreenshot " << shot("back") << "\n";
    const fs::path file = out / "flow.txt";
    std::ofstream(file) << script.str();
    const fs::path log = out / "flow.log";
    for (const char* name : {"splash", "start", "menu", "round", "first-level", "back"}) {
        fs::remove(shot(name));
    }
    ASSERT_EQ(
        testsupport::RunProgram({"--headless", "--script", file.string(), "--strict", "--fps",
                                 std::to_string(fps), "--log", log.string(), "--size", "1024x768"}),
        0)
        << "see " << log;
    for (const char* name : {"splash", "start", "menu", "round", "first-level", "back"}) {
        EXPECT_TRUE(fs::exists(shot(name))) << name;
    }

    // The back key saved the first level's board into the scratch slot.
    const int firstCount = engine::PlayerPrefs::GetInt(K::SlotKey(1, K::slotCountKey), 0);
    EXPECT_GE(firstCount, 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(K::SlotKey(-1, K::slotCountKey), 0), firstCount);
    EXPECT_TRUE(blockbox::PrefsStore::GetBool(K::SlotKey(-1, K::slotUsedKey)));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(K::SlotKey(1, K::slotPlayCountKey), 0), 1)
        << "the first opening of slot 1 played the round";
    engine::PlayerPrefs::Close();
}

}  // namespace
