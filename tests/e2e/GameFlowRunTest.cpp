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
    // At 30 frames a second: the splash 4 s, the start screen 4 s, the round about 45 s.
    const std::string hand = "TutorialHand";
    std::ostringstream script;
    script << "wait 5\nexpect-object Splash\n"
           << "wait 65\nscreenshot " << shot("splash") << "\n"
           << "wait 60\nexpect-object " << FlowScenes::startPictureName << "\n"
           << "wait 15\nscreenshot " << shot("start") << "\n"
           << "wait 120\nexpect-object MenuBackdrop\nscreenshot " << shot("menu") << "\n"
           << "tap 512 261\nwait 45\nexpect-object " << hand << "\n"
           << "wait 240\nscreenshot " << shot("round") << "\n"
           << "wait 1500\nexpect-no-object " << hand << "\n"
           << "wait 60\ncheck input-unlocked\ncheck pieces-on-board\nscreenshot "
           << shot("first-level") << "\n"
           << "key Escape\nwait 15\nexpect-object MenuBackdrop\nscreenshot " << shot("back")
           << "\n";
    const fs::path file = out / "flow.txt";
    std::ofstream(file) << script.str();
    const fs::path log = out / "flow.log";
    for (const char* name : {"splash", "start", "menu", "round", "first-level", "back"}) {
        fs::remove(shot(name));
    }
    ASSERT_EQ(testsupport::RunProgram({"--headless", "--script", file.string(), "--strict", "--fps",
                                       "30", "--log", log.string(), "--size", "1024x768"}),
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
