// Levels outlive the program: a scripted run builds on the scratch board and saves it into
// a new slot; a second run opens that slot and finds the same board (the two captures are
// compared, the screenshot looked at). And runs killed outright at random moments always
// leave a settings file that opens and holds every save the run had finished.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/foundation/PrefsStore.h"
#include "game/foundation/SettingsKeys.h"
#include "game/levels/LevelNames.h"
#include "game/levels/LevelRecord.h"
#include "tests/support/TestSupport.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using blockbox::LevelRecord;
using K = blockbox::SettingsKeys;

fs::path OutputDir() {
    fs::path dir = fs::path(testsupport::BinaryDir()) / "e2e";
    fs::create_directories(dir);
    return dir;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Taps on the start piece's top, a yellow swatch, its side faces and the ball type.
const char* kBuild =
    "tap 512 332\nwait 50\ntap 100 87\nwait 10\ntap 512 401\nwait 50\n"
    "tap 470 290\nwait 50\ntap 760 62\nwait 10\ntap 560 290\nwait 50\n";

// The slots the run's log says were saved.
std::vector<int> SavedSlots(const fs::path& log) {
    std::vector<int> slots;
    std::istringstream lines(ReadFile(log));
    const std::string mark = blockbox::LevelNames::savedMessage;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(mark, 0) == 0) {
            slots.push_back(std::stoi(line.substr(mark.size())));
        }
    }
    return slots;
}

class LevelDurabilityRunTest : public ::testing::Test {
protected:
    void TearDown() override { engine::PlayerPrefs::Close(); }
    testsupport::TempDataDir dataDir;
};

TEST_F(LevelDurabilityRunTest, ASavedSlotOpensInTheNextRunAsItWasBuilt) {
    const fs::path out = OutputDir();
    const fs::path first = out / "level_durability_first.txt";
    const fs::path second = out / "level_durability_second.txt";
    WriteFile(out / "level_durability_build.script",
              std::string("level install\nlevel open -1\nwait 90\n") + kBuild +
                  "screenshot " + (out / "level_durability_built.png").string() +
                  "\nlevel save\nwait 5\nlevel capture " + first.string() + "\nquit\n");
    ASSERT_EQ(testsupport::RunProgram({"--headless", "--size", "1024x640", "--strict", "--script",
                                       (out / "level_durability_build.script").string(), "--log",
                                       (out / "level_durability_build.log").string()}),
              0);
    const std::vector<int> saved = SavedSlots(out / "level_durability_build.log");
    ASSERT_EQ(saved.size(), 1u);
    // The starter levels hold slots 1 to 8: the scratch board went into a new slot.
    EXPECT_EQ(saved[0], 9);

    WriteFile(out / "level_durability_open.script",
              "level open " + std::to_string(saved[0]) + "\nwait 90\nlevel capture " +
                  second.string() + "\nscreenshot " +
                  (out / "level_durability_reopened.png").string() + "\nquit\n");
    ASSERT_EQ(testsupport::RunProgram({"--headless", "--size", "1024x640", "--strict", "--script",
                                       (out / "level_durability_open.script").string(), "--log",
                                       (out / "level_durability_open.log").string()}),
              0);
    const std::string built = ReadFile(first);
    EXPECT_GT(std::count(built.begin(), built.end(), '\n'), 4 + 4) << "pieces were attached";
    EXPECT_EQ(ReadFile(second), built);
}

TEST_F(LevelDurabilityRunTest, AKilledRunLeavesEveryFinishedSaveReadable) {
    const fs::path out = OutputDir();
    std::string script = "level install\nlevel open -1\nwait 60\n";
    for (int i = 0; i < 40; ++i) {
        script += std::string(i % 2 ? "tap 512 401\n" : "tap 512 332\n") + "wait 20\nlevel save\n";
    }
    const fs::path scriptPath = out / "level_kill.script";
    WriteFile(scriptPath, script);

    // Each run is killed after a random number of its saves (0 to 3) and a random part of
    // a second more, so the kills land at random frames of the saving.
    std::mt19937 random(20261219);
    std::uniform_int_distribution<int> savesBeforeKill(0, 3);
    std::uniform_int_distribution<int> extraMs(0, 1000);
    int savesSeen = 0;
    for (int run = 0; run < 20; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const fs::path log = out / ("level_kill_" + std::to_string(run) + ".log");
        fs::remove(log);
        std::vector<std::string> args = {testsupport::ProgramPath().string(), "--headless",
                                         "--size", "480x300", "--script", scriptPath.string(),
                                         "--log", log.string()};
        std::vector<char*> argv;
        for (auto& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        pid_t child = 0;
        ASSERT_EQ(posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ), 0);
        const int wanted = savesBeforeKill(random);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (static_cast<int>(SavedSlots(log).size()) < wanted &&
               std::chrono::steady_clock::now() < deadline && waitpid(child, nullptr, WNOHANG) == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(extraMs(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);

        // The settings open in this process and hold every save the run logged.
        engine::PlayerPrefs::Close();
        engine::Application::ResetDataPath();
        const std::vector<int> saved = SavedSlots(log);
        savesSeen += static_cast<int>(saved.size());
        for (int slot : saved) {
            EXPECT_GE(LevelRecord::Read(slot).count, 1) << "slot " << slot;
            EXPECT_TRUE(blockbox::PrefsStore::GetBool(K::SlotKey(slot, K::slotUsedKey)))
                << "slot " << slot;
        }
        if (!saved.empty()) {
            EXPECT_GT(LevelRecord::Read(1).count, 0) << "the starter levels stay";
        }
        engine::PlayerPrefs::Close();
    }
    EXPECT_GT(savesSeen, 0) << "some kills came after saves";
}

}  // namespace
