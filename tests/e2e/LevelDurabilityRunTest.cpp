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

// Both tests run the program from scripts and judge it by two things: the log, where each finished
// save leaves a line, and the settings the run left behind. SavedSlots turns a log into slot
// numbers, which tell the tests what to open or read next. KillChain spawns its own children with
// a copy of this environment list, pointed at one chain's data folder. Once the chains are joined,
// the kill test points its own process at each folder in turn and reads the slots back.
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

// A file that is missing or can't be opened gives an empty string, so a log the child has not yet
// created counts as no saves.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& path, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the script is complete before a
    // program is started on it.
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
        // Searching backwards from position 0 can match only at the start of the line, so the
        // message inside a longer line is not counted.
        if (line.rfind(mark, 0) == 0) {
            slots.push_back(std::stoi(line.substr(mark.size())));
        }
    }
    return slots;
}

class LevelDurabilityRunTest : public ::testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so the settings are closed while dataDir
    // still exists.
    void TearDown() override { engine::PlayerPrefs::Close(); }
    testsupport::TempDataDir dataDir;
};

TEST_F(LevelDurabilityRunTest, ASavedSlotOpensInTheNextRunAsItWasBuilt) {
    const fs::path out = OutputDir();
    const fs::path first = out / "level_durability_first.txt";
    const fs::path second = out / "level_durability_second.txt";
    WriteFile(out / "level_durability_build.script",
              std::string("level install\nlevel open -1\nwait 90\n") + kBuild + "screenshot " +
                  (out / "level_durability_built.png").string() +
                  "\nlevel save\nwait 5\nlevel capture " + first.string() + "\nquit\n");
    ASSERT_EQ(testsupport::RunProgram({"--headless", "--size", "1024x640", "--strict", "--script",
                                       (out / "level_durability_build.script").string(), "--log",
                                       (out / "level_durability_build.log").string()}),
              0);
    const std::vector<int> saved = SavedSlots(out / "level_durability_build.log");
    // Stops the test here, because saved[0] is used below and names the slot the second run opens.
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
    // Needs at least nine line ends, which also keeps two missing or empty captures from passing
    // as equal below.
    EXPECT_GT(std::count(built.begin(), built.end(), '\n'), 4 + 4) << "pieces were attached";
    EXPECT_EQ(ReadFile(second), built);
}

// One chain of runs on one data folder, each killed after a random number of its saves (0
// to 3) and a random part of a second more, so the kills land at random frames of the
// saving. Returns the logs of the runs.
std::vector<fs::path> KillChain(int chain, int runs, const fs::path& dataFolder,
                                const fs::path& script) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        // Drops the inherited entry so the child sees a single value. The "=" in the prefix keeps
        // other variables whose names merely begin the same way.
        if (std::string(*entry).rfind("BLOCKBOX_DATA_DIR=", 0) != 0) {
            environment.push_back(*entry);
        }
    }
    // The folder goes into the child's own environment rather than through setenv, which would
    // change it for the whole process while other chains run in parallel threads.
    environment.push_back("BLOCKBOX_DATA_DIR=" + dataFolder.string());
    std::vector<char*> envp;
    // The pointers refer to the strings' own storage, so the environment list must not change
    // after this. The null pointer ends the list, as posix_spawn requires.
    for (auto& entry : environment) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);

    // Each chain has its own generator, so threads share no random state and a chain draws the
    // same numbers every time.
    std::mt19937 random(20261219 + chain);
    std::uniform_int_distribution<int> savesBeforeKill(0, 3);
    std::uniform_int_distribution<int> extraMs(0, 1000);
    std::vector<fs::path> logs;
    // The runs of a chain follow one another on the same folder, so each starts from whatever the
    // last kill left.
    for (int run = 0; run < runs; ++run) {
        const fs::path log = OutputDir() / ("level_kill_" + std::to_string(chain) + "_" +
                                            std::to_string(run) + ".log");
        // The output folder outlives a test run, and an old log would count as saves this run had
        // made.
        fs::remove(log);
        std::vector<std::string> args = {testsupport::ProgramPath().string(),
                                         "--headless",
                                         "--size",
                                         "480x300",
                                         "--script",
                                         script.string(),
                                         "--log",
                                         log.string()};
        std::vector<char*> argv;
        for (auto& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        pid_t child = 0;
        if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) {
            // The chain then returns fewer logs than runs, which the test's size check reports.
            break;
        }
        const int wanted = savesBeforeKill(random);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
        // Polls the log until enough saves show, the deadline passes or the child ends by itself;
        // waitpid with WNOHANG gives 0 while it still runs. With 0 saves wanted the loop is
        // skipped, and the kill lands within about a second of the start.
        while (static_cast<int>(SavedSlots(log).size()) < wanted &&
               std::chrono::steady_clock::now() < deadline &&
               waitpid(child, nullptr, WNOHANG) == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(extraMs(random)));
        // SIGKILL can't be caught, so the program gets no chance to finish a write or tidy up.
        kill(child, SIGKILL);
        // Waits until the child is really gone, so the next run never shares the data folder with
        // it.
        waitpid(child, nullptr, 0);
        logs.push_back(log);
    }
    return logs;
}

TEST_F(LevelDurabilityRunTest, KilledRunsLeaveEveryFinishedSaveReadable) {
    std::string script = "level install\nlevel open -1\nwait 60\n";
    // Forty saves, far more than the three at most that a run is waited for.
    for (int i = 0; i < 40; ++i) {
        script += std::string(i % 2 ? "tap 240 188\n" : "tap 240 156\n") + "wait 20\nlevel save\n";
    }
    const fs::path scriptPath = OutputDir() / "level_kill.script";
    WriteFile(scriptPath, script);

    // Twenty runs: four chains of five run side by side, each on a data folder of its own.
    constexpr int kChains = 4;
    constexpr int kRunsPerChain = 5;
    std::vector<fs::path> folders;
    std::vector<std::vector<fs::path>> logs(kChains);
    std::vector<std::thread> chains;
    // All the folders are added before a thread starts, since the threads hold a reference to the
    // vector and growing it could move its elements.
    for (int chain = 0; chain < kChains; ++chain) {
        folders.push_back(dataDir.path() / ("chain" + std::to_string(chain)));
        fs::create_directories(folders.back());
    }
    for (int chain = 0; chain < kChains; ++chain) {
        chains.emplace_back([&, chain] {
            // The vector already has its full size and each thread writes only its own element, so
            // no lock is needed.
            logs[static_cast<std::size_t>(chain)] = KillChain(
                chain, kRunsPerChain, folders[static_cast<std::size_t>(chain)], scriptPath);
        });
    }
    for (auto& chain : chains) {
        chain.join();
    }

    int savesSeen = 0;
    for (int chain = 0; chain < kChains; ++chain) {
        SCOPED_TRACE("chain " + std::to_string(chain));
        const auto& chainLogs = logs[static_cast<std::size_t>(chain)];
        ASSERT_EQ(chainLogs.size(), static_cast<std::size_t>(kRunsPerChain));
        // The threads are joined by now, so changing the process's environment is safe for them.
        // The variable is set before the close and the reset, so the reads below look in this
        // chain's folder.
        setenv("BLOCKBOX_DATA_DIR", folders[static_cast<std::size_t>(chain)].c_str(), 1);
        engine::PlayerPrefs::Close();
        engine::Application::ResetDataPath();
        // The logs are checked only after the chain's last run, so a save from the first run must
        // have survived four more kills.
        for (const fs::path& log : chainLogs) {
            const std::vector<int> saved = SavedSlots(log);
            savesSeen += static_cast<int>(saved.size());
            for (int slot : saved) {
                EXPECT_GE(LevelRecord::Read(slot).count, 1) << log << " slot " << slot;
                EXPECT_TRUE(blockbox::PrefsStore::GetBool(K::SlotKey(slot, K::slotUsedKey)))
                    << log << " slot " << slot;
            }
            // The script installs the levels before its first save, so a logged save means they
            // were there. A run killed earlier proves nothing about them.
            if (!saved.empty()) {
                EXPECT_GT(LevelRecord::Read(1).count, 0) << "the starter levels stay";
            }
        }
        engine::PlayerPrefs::Close();
    }
    // Points the process back at the fixture's own folder, which holds the chain folders.
    setenv("BLOCKBOX_DATA_DIR", dataDir.path().c_str(), 1);
    engine::Application::ResetDataPath();
    // Without this the test would pass with nothing checked if every kill came before the first
    // save.
    EXPECT_GT(savesSeen, 0) << "some kills came after saves";
}

}  // namespace
