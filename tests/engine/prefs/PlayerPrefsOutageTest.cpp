// Settings whose file cannot be written for a while, and how far each write reaches: a lock
// held by another process, folders and files that cannot be written, a file that can only
// be read, and saves that must reach the disk while frame flushes stay cheap.
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Player.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/engine/prefs/CountingVfs.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

namespace {

namespace fs = std::filesystem;
using engine::LogType;
using engine::Player;
using engine::PlayerPrefs;
using prefstest::CountingVfs;
using prefstest::InjectedClock;
using prefstest::PlayerPrefsTest;
using prefstest::SideConnection;

class PlayerPrefsOutageTest : public PlayerPrefsTest {
protected:
    void TearDown() override {
        PlayerPrefsTest::TearDown();  // closes every connection before the file layer goes
    }

    CountingVfs vfs;
    InjectedClock clock;
};

// ---- a lock held by another process --------------------------------------------------------

TEST_F(PlayerPrefsOutageTest, ALockedFileNeitherStallsNorFailsFramesAndLosesNothing) {
    PlayerPrefs::SetInt("frame", 0);
    ASSERT_TRUE(PlayerPrefs::Save());
    SideConnection side(storeFile());
    testsupport::LogCapture log;
    const int exceptionsBefore = Player::exceptionsLogged();
    const int sleepsBefore = vfs.sleeps();

    // Three seconds of frames at 60 a second, each changing a setting, under the lock.
    side.Execute("BEGIN EXCLUSIVE");
    constexpr int kLockedFrames = 180;
    for (int frame = 1; frame <= kLockedFrames; ++frame) {
        PlayerPrefs::SetInt("frame", frame);
        PlayerPrefs::SetString("during" + std::to_string(frame % 7), std::to_string(frame));
        clock.Frame();
    }
    EXPECT_FALSE(PlayerPrefs::fileWritable());
    EXPECT_EQ(vfs.sleeps(), sleepsBefore) << "a frame waited for the lock";
    // Pauses that double from a quarter second to four: 0.25, 0.5, 1, 2 s after the first
    // try fit into three seconds, so five tries, not one per frame.
    EXPECT_LE(PlayerPrefs::failedWriteCount(), 5);
    EXPECT_GE(PlayerPrefs::failedWriteCount(), 2);
    EXPECT_EQ(Player::exceptionsLogged(), exceptionsBefore);
    EXPECT_EQ(log.Count(LogType::Error), 0);
    ASSERT_EQ(log.Count(LogType::Warning), 1) << "one line for the whole outage";
    EXPECT_TRUE(log.Contains(LogType::Warning, "database is locked"));
    EXPECT_EQ(PlayerPrefs::GetInt("frame"), kLockedFrames) << "kept in memory";

    side.Execute("COMMIT");
    // The next try comes at most four seconds later.
    for (int frame = 0; frame < 4 * 60 + 1 && PlayerPrefs::hasUnsavedChanges(); ++frame) {
        clock.Frame();
    }
    EXPECT_FALSE(PlayerPrefs::hasUnsavedChanges());
    EXPECT_TRUE(PlayerPrefs::fileWritable());
    EXPECT_EQ(log.Count(LogType::Warning), 1);
    EXPECT_EQ(log.Count(LogType::Log), 1) << "one line when it recovers";
    EXPECT_TRUE(log.Contains(LogType::Log, "again"));
    EXPECT_EQ(side.QueryInt("SELECT value FROM prefs WHERE key = 'frame'"), kLockedFrames);
    for (int i = 0; i < 7; ++i) {
        int last = kLockedFrames - (kLockedFrames - i) % 7;
        EXPECT_EQ(
            side.QueryText("SELECT value FROM prefs WHERE key = 'during" + std::to_string(i) + "'"),
            std::to_string(last));
    }
    EXPECT_EQ(vfs.sleeps(), sleepsBefore);
}

// ---- settings that cannot be written --------------------------------------------------------

struct Unwritable {
    const char* name;
    // Makes the settings file in the data folder unwritable.
    std::function<void(const fs::path& folder)> block;
    std::function<void(const fs::path& folder)> unblock;
    // Folder permissions bind only a user without the right to ignore them.
    bool asUnprivilegedUser = false;
};

void PrintTo(const Unwritable& c, std::ostream* out) {
    *out << c.name;
}

class UnwritableTest : public PlayerPrefsOutageTest,
                       public ::testing::WithParamInterface<Unwritable> {};

TEST_P(UnwritableTest, OneWarningPerOutageNoErrorsAndTheValuesStayInMemory) {
    const fs::path folder = dataDir.path() / "data";
    fs::create_directories(folder);
    setenv("BLOCKBOX_DATA_DIR", folder.c_str(), 1);
    engine::Application::ResetDataPath();
    PlayerPrefs::SetInt("frame", -1);
    Reopen();
    GetParam().block(folder);
    testsupport::LogCapture log;
    const int exceptionsBefore = Player::exceptionsLogged();
    {
        std::optional<prefstest::UnprivilegedScope> unprivileged;
        if (GetParam().asUnprivilegedUser) {
            unprivileged.emplace();
            ASSERT_TRUE(unprivileged->active()) << "cannot drop the right to ignore permissions";
        }
        for (int frame = 0; frame < 600; ++frame) {
            PlayerPrefs::SetInt("frame", frame);
            clock.Frame();
        }
        EXPECT_FALSE(PlayerPrefs::fileWritable());
        EXPECT_FALSE(PlayerPrefs::Save());
        EXPECT_EQ(PlayerPrefs::GetInt("frame"), 599);
    }
    // A --strict run counts errors and exceptions: a device state is neither.
    EXPECT_EQ(log.Count(LogType::Error), 0);
    EXPECT_EQ(Player::exceptionsLogged(), exceptionsBefore);
    EXPECT_EQ(log.Count(LogType::Warning), 1) << "ten seconds of frames, one line";

    GetParam().unblock(folder);
    EXPECT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("frame"), 599);
}

void RestoreFolder(const fs::path& folder) {
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnwritableTest,
    ::testing::Values(
        Unwritable{"FolderIsAFile",
                   [](const fs::path& folder) {
                       fs::remove_all(folder);
                       prefstest::WriteFile(folder, "not a folder");
                   },
                   [](const fs::path& folder) {
                       fs::remove(folder);
                       fs::create_directories(folder);
                   }},
        Unwritable{"FileIsAFolder",
                   [](const fs::path& folder) {
                       fs::remove(folder / "prefs.sqlite");
                       fs::create_directories(folder / "prefs.sqlite" / "inside");
                   },
                   [](const fs::path& folder) { fs::remove_all(folder / "prefs.sqlite"); }},
        Unwritable{"ReadOnlyFolder",
                   [](const fs::path& folder) {
                       fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec |
                                                   fs::perms::group_read | fs::perms::group_exec |
                                                   fs::perms::others_read | fs::perms::others_exec);
                   },
                   RestoreFolder, true}),
    testsupport::CaseName());

// ---- a file that can only be read -----------------------------------------------------------

TEST_F(PlayerPrefsOutageTest, AReadableFileInAReadOnlyFolderIsReadAndChangesStayInMemory) {
    const fs::path folder = dataDir.path() / "data";
    fs::create_directories(folder);
    setenv("BLOCKBOX_DATA_DIR", folder.c_str(), 1);
    engine::Application::ResetDataPath();
    PlayerPrefs::SetInt("volume", 7);
    PlayerPrefs::SetString("name", "Zoë");
    Reopen();
    const std::string before = prefstest::ReadFile(folder / "prefs.sqlite");
    // The file itself may be written; the folder, which would hold its journal, may not.
    fs::permissions(folder / "prefs.sqlite", fs::perms::all & ~fs::perms::owner_exec &
                                                 ~fs::perms::group_exec & ~fs::perms::others_exec);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    testsupport::LogCapture log;
    {
        prefstest::UnprivilegedScope unprivileged;
        ASSERT_TRUE(unprivileged.active());
        EXPECT_EQ(PlayerPrefs::GetInt("volume"), 7) << "read as on a first run";
        EXPECT_EQ(PlayerPrefs::GetString("name"), "Zoë");
        PlayerPrefs::SetInt("volume", 9);
        clock.Frames(120);
        EXPECT_EQ(PlayerPrefs::GetInt("volume"), 9);
        EXPECT_FALSE(PlayerPrefs::fileWritable());
    }
    EXPECT_EQ(log.Count(LogType::Error), 0);
    EXPECT_EQ(log.Count(LogType::Warning), 1);
    EXPECT_EQ(prefstest::ReadFile(folder / "prefs.sqlite"), before) << "read without a change";

    RestoreFolder(folder);
    EXPECT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("volume"), 9);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Zoë");
}

// ---- how far a write reaches -----------------------------------------------------------------

TEST_F(PlayerPrefsOutageTest, FrameFlushesStayCheapAndSaveReachesTheDisk) {
    PlayerPrefs::SetInt("a", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(vfs.Counts("-wal").writesSinceSync, 0);

    // The end of a frame commits to the WAL without syncing it.
    const int syncs = vfs.Counts("-wal").syncs;
    PlayerPrefs::SetInt("a", 2);
    clock.Frame();
    EXPECT_FALSE(PlayerPrefs::hasUnsavedChanges());
    EXPECT_GT(vfs.Counts("-wal").writesSinceSync, 0);
    EXPECT_EQ(vfs.Counts("-wal").syncs, syncs);

    // A save with nothing new still syncs what the frames wrote.
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(vfs.Counts("-wal").writesSinceSync, 0);

    PlayerPrefs::SetInt("a", 3);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(vfs.Counts("-wal").writesSinceSync, 0);
    EXPECT_EQ(vfs.Counts("prefs.sqlite").writesSinceSync, 0);
}

}  // namespace
