// Rescuing a damaged settings file: the damaged file is kept exactly as it was, and a crash
// at any step of the rescue leaves either the damaged file or the whole rescue.
#include "engine/prefs/PrefsRescue.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>

#include "engine/prefs/PlayerPrefs.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

namespace {

namespace fs = std::filesystem;
using engine::LogType;
using engine::PlayerPrefs;
using engine::PrefsRescue;
using prefstest::AsideFiles;
using prefstest::PlayerPrefsTest;
using prefstest::ReadFile;
using prefstest::SideConnection;
using prefstest::WriteFile;

constexpr int kRows = 300;
// SQLite's default page size. The damage below turns a page number into a byte offset with it, so
// it must match the file that SQLite creates.
constexpr std::size_t kPageSize = 4096;

// A settings file written by another program in rollback mode (so a switch to WAL would
// show in its header), its key index wrecked while every row still reads. Returns its bytes.
std::string WriteDamagedRollbackFile(const fs::path& file) {
    {
        // The inner scope closes the connection, so that the file is complete before its raw bytes
        // are read.
        SideConnection side(file);
        side.Execute("PRAGMA journal_mode=DELETE");
        // A TEXT primary key makes SQLite keep a separate index beside the table, and that index
        // is what gets wrecked.
        side.Execute(
            "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)");
        // One transaction for all rows spares a commit, with its journal and sync, for each
        // insert.
        side.Execute("BEGIN");
        for (int i = 0; i < kRows; ++i) {
            side.Execute("INSERT INTO prefs VALUES ('key" + std::to_string(i) + "', 1, " +
                         std::to_string(i) + ")");
        }
        side.Execute("COMMIT");
    }
    int indexPage = 0;
    {
        SideConnection side(file);
        indexPage = side.QueryInt("SELECT rootpage FROM sqlite_master WHERE type = 'index'");
    }
    std::string bytes = ReadFile(file);
    // Page 1 holds the file header and the schema; overwriting it would ruin the whole file and
    // not just the index.
    EXPECT_GT(indexPage, 1);
    EXPECT_GE(bytes.size(), indexPage * kPageSize);
    // SQLite counts pages from 1, so page 3, for example, starts at byte 2 * 4096 = 8192. Only the
    // root page of the index is overwritten; the table pages keep the rows that the rescue must
    // find.
    std::fill_n(bytes.begin() + (indexPage - 1) * kPageSize, kPageSize, '\x55');
    WriteFile(file, bytes);
    return bytes;
}

void ExpectEveryRow() {
    for (int i = 0; i < kRows; ++i) {
        ASSERT_EQ(PlayerPrefs::GetInt("key" + std::to_string(i), -1), i) << "key" << i;
    }
}

TEST_F(PlayerPrefsTest, TheDamagedFileIsKeptExactlyAsItWas) {
    const std::string original = WriteDamagedRollbackFile(storeFile());
    testsupport::LogCapture log;
    // The first read opens the file and so sets off the rescue, which is why the log capture has
    // to exist before it.
    ExpectEveryRow();
    EXPECT_TRUE(log.Contains(LogType::Error, "damaged"));
    std::vector<fs::path> aside = AsideFiles(dataDir.path());
    ASSERT_EQ(aside.size(), 1u);
    // Compares inside EXPECT_TRUE so that a failure does not print two whole database files.
    EXPECT_TRUE(ReadFile(aside[0]) == original) << "the kept copy was changed before its check";
    EXPECT_FALSE(fs::exists(PrefsRescue::PartialName(storeFile())));
    EXPECT_FALSE(fs::exists(PrefsRescue::ReadyName(storeFile())));
}

// ---- crashes during the rescue ----------------------------------------------------------------

std::atomic<int> killAtStep{-1};

// SIGKILL cannot be caught, so no destructor or exit handler tidies up and the files stay just as
// the step left them.
void KillAtChosenStep(PrefsRescue::Step step) {
    if (static_cast<int>(step) == killAtStep.load()) {
        raise(SIGKILL);
    }
}

struct CrashPoint {
    const char* name;
    PrefsRescue::Step step;
};

void PrintTo(const CrashPoint& point, std::ostream* out) {
    *out << point.name;
}

class RescueCrashTest : public PlayerPrefsTest, public ::testing::WithParamInterface<CrashPoint> {};

TEST_P(RescueCrashTest, TheNextStartHasEveryRowAndTheOriginalIsKept) {
    const std::string original = WriteDamagedRollbackFile(storeFile());
    // The side connections are closed and the store is not yet open at this point; SQLite
    // connections must not be carried across a fork.
    pid_t child = fork();
    ASSERT_GE(child, 0) << "fork failed";
    if (child == 0) {
        // The child has its own copy of memory, so the step and the observer set here do not reach
        // the parent, whose own rescue runs to the end.
        killAtStep.store(static_cast<int>(GetParam().step));
        PrefsRescue::SetStepObserver(KillAtChosenStep);
        PlayerPrefs::HasKey("key0");  // opens the file, which starts the rescue
        // Reached only if the step never came. _exit skips the test framework's exit work in the
        // child, and the normal exit status makes the WIFSIGNALED check in the parent fail.
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child did not reach the step; it ended with status " << status;

    // This is the parent's first use of the store, so it plays the next start and meets whatever
    // files the killed child left.
    ExpectEveryRow();
    std::vector<fs::path> aside = AsideFiles(dataDir.path());
    // A rescue that resumes after the damaged file was moved must not set a second file aside.
    ASSERT_EQ(aside.size(), 1u) << "the damaged file is kept once";
    EXPECT_TRUE(ReadFile(aside[0]) == original);
    EXPECT_FALSE(fs::exists(PrefsRescue::PartialName(storeFile())));
    EXPECT_FALSE(fs::exists(PrefsRescue::ReadyName(storeFile())));
    // The rescued store must also take new writes and keep them, together with the old rows,
    // across another close.
    PlayerPrefs::SetInt("after", 1);
    Reopen();
    ExpectEveryRow();
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 1);
}

// One crash for each listed step, from the rescue being built to its being in place.
INSTANTIATE_TEST_SUITE_P(
    Steps, RescueCrashTest,
    ::testing::Values(CrashPoint{"RescueBuilt", PrefsRescue::Step::Built},
                      CrashPoint{"RescueReady", PrefsRescue::Step::Ready},
                      CrashPoint{"DamagedMovedAside", PrefsRescue::Step::DamagedMovedAside},
                      CrashPoint{"CompanionsMovedAside", PrefsRescue::Step::CompanionsMovedAside},
                      CrashPoint{"RescueInPlace", PrefsRescue::Step::InPlace}),
    testsupport::CaseName());

TEST_F(PlayerPrefsTest, AHalfBuiltRescueBesideAGoodFileIsDropped) {
    PlayerPrefs::SetInt("good", 4);
    Reopen();
    // The content is not a database, so the good file must win and the leftover must simply go.
    WriteFile(PrefsRescue::PartialName(storeFile()), "half a rescue");
    testsupport::LogCapture log;
    EXPECT_EQ(PlayerPrefs::GetInt("good"), 4);
    EXPECT_FALSE(fs::exists(PrefsRescue::PartialName(storeFile())));
    // Nothing was damaged, so no file may be set aside and no error logged.
    EXPECT_TRUE(AsideFiles(dataDir.path()).empty());
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

}  // namespace
