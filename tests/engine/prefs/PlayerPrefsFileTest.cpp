// The settings file under stress: damaged or foreign files, writes that fail, a folder that
// cannot be used, and a crash right after a frame's flush.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include "engine/core/Player.h"

#include <functional>
#include <memory>

#include "engine/core/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

namespace {

namespace fs = std::filesystem;
using engine::LogType;
using engine::PlayerPrefs;
using prefstest::AsideFiles;
using prefstest::PlayerPrefsTest;
using prefstest::ReadFile;
using prefstest::SideConnection;
using prefstest::WriteFile;

// ---- files SQLite cannot use -------------------------------------------------------------

struct DamagedFile {
    const char* name;
    // A function rather than ready bytes, because one case has to build a real store in the test's
    // own data folder, which does not exist when the parameters are created.
    std::function<std::string(const fs::path& storeFile)> bytes;
};

// GoogleTest finds this by argument type and prints the case's name in place of the struct's raw
// bytes.
void PrintTo(const DamagedFile& file, std::ostream* out) {
    *out << file.name;
}

// The same bytes on each run: the first is 13, the next (7919 + 13) & 0xff = 252. Since 7919 is
// odd, all 256 values appear before the pattern repeats, and the start does not look like a SQLite
// header.
std::string Garbage(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>((i * 7919 + 13) & 0xff);
    }
    return bytes;
}

// A real settings file cut off in the middle of its pages.
std::string TruncatedStore(const fs::path& storeFile) {
    // 200 values of 100 characters need several pages, so the cut loses real content. The store is
    // closed before reading so that the bytes come from a finished file.
    for (int i = 0; i < 200; ++i) {
        PlayerPrefs::SetString("key" + std::to_string(i), std::string(100, 'v'));
    }
    PlayerPrefs::Close();
    std::string whole = ReadFile(storeFile);
    // The extra 100 keeps the cut off a page boundary. A file of 40960 bytes is cut at 20580,
    // which is 100 bytes into its sixth 4096-byte page.
    return whole.substr(0, whole.size() / 2 + 100);
}

class DamagedFileTest : public PlayerPrefsTest,
                        public ::testing::WithParamInterface<DamagedFile> {};

TEST_P(DamagedFileTest, IsMovedAsideAndAFreshStoreWorks) {
    // The bytes are made before log capture starts, and the TruncatedStore case closes its store
    // while making them, so the overwrite below does not happen under a connection it opened.
    const std::string original = GetParam().bytes(storeFile());
    WriteFile(storeFile(), original);
    testsupport::LogCapture log;

    // This first access makes the store open the damaged file. In the TruncatedStore case key0 had
    // been saved, and the test still expects it to be gone.
    EXPECT_FALSE(PlayerPrefs::HasKey("key0"));
    EXPECT_TRUE(log.Contains(LogType::Error, "damaged")) << "no error logged";

    std::vector<fs::path> aside = AsideFiles(dataDir.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), original) << "the damaged file must be kept as it was";

    PlayerPrefs::SetInt("after", 11);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 11);
    EXPECT_EQ(log.Count(LogType::Error), 1) << "the new file must open cleanly";
}

// HeaderOnly passes a length of 16 to include the terminating zero: the 15 visible characters and
// that zero form the full SQLite signature, with no database behind it.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFileTest,
    ::testing::Values(
        DamagedFile{"Garbage", [](const fs::path&) { return Garbage(4096); }},
        DamagedFile{"HeaderOnly",
                    [](const fs::path&) { return std::string("SQLite format 3", 16); }},
        DamagedFile{"PlainText", [](const fs::path&) { return std::string("volume=3\n"); }},
        DamagedFile{"TruncatedStore", TruncatedStore}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerPrefsTest, ReadableRowsOfADamagedFileAreRescued) {
    for (int i = 0; i < 300; ++i) {
        PlayerPrefs::SetInt("key" + std::to_string(i), i);
    }
    Reopen();
    int indexPage = 0;
    {
        // The inner scope closes this connection before the file is read and overwritten as plain
        // bytes.
        SideConnection side(storeFile());
        indexPage = side.QueryInt("SELECT rootpage FROM sqlite_master WHERE type = 'index'");
    }
    // Page 1 holds the file header and the schema. Wrecking that one would make the whole database
    // unreadable, not just its index.
    ASSERT_GT(indexPage, 1);
    // Wreck the key index only; the rows themselves still read.
    std::string bytes = ReadFile(storeFile());
    const std::size_t pageSize = 4096;
    // Guards the fill below against running past the end, given the 4096-byte page size assumed
    // here.
    ASSERT_GE(bytes.size(), indexPage * pageSize);
    // SQLite numbers pages from 1, so page 3, for example, covers bytes 8192 to 12287.
    std::fill_n(bytes.begin() + (indexPage - 1) * pageSize, pageSize, '\x55');
    WriteFile(storeFile(), bytes);

    testsupport::LogCapture log;
    EXPECT_EQ(PlayerPrefs::GetInt("key299", -1), 299);
    EXPECT_TRUE(log.Contains(LogType::Error, "damaged"));
    EXPECT_EQ(AsideFiles(dataDir.path()).size(), 1u);
    Reopen();
    // Reading all 300 after a reopen shows that the rescued rows were written to the new file and
    // not just held in memory.
    for (int i = 0; i < 300; ++i) {
        ASSERT_EQ(PlayerPrefs::GetInt("key" + std::to_string(i), -1), i);
    }
    EXPECT_EQ(log.Count(LogType::Error), 1);
}

// ---- files SQLite can open but that are not quite ours -----------------------------------

TEST_F(PlayerPrefsTest, DatabaseWithoutTheTableGetsItCreated) {
    {
        // Makes a valid database that lacks the prefs table. The store must add its table without
        // moving the file aside, and the foreign table must keep its row.
        SideConnection side(storeFile());
        side.Execute("CREATE TABLE unrelated (x); INSERT INTO unrelated VALUES (1)");
    }
    testsupport::LogCapture log;
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    PlayerPrefs::SetInt("a", 1);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_EQ(log.Count(LogType::Error), 0);
    EXPECT_TRUE(AsideFiles(dataDir.path()).empty());
    SideConnection side(storeFile());
    EXPECT_EQ(side.QueryInt("SELECT x FROM unrelated"), 1);
}

TEST_F(PlayerPrefsTest, RowsThatCannotBeReadAreSkippedWithAWarning) {
    PlayerPrefs::SetInt("good", 5);
    Reopen();
    {
        SideConnection side(storeFile());
        // Each row is bad in its own way: a type code the store does not know, text where code 1
        // needs an integer, and 9000000000, which is above the 32-bit limit of 2147483647.
        side.Execute(
            "INSERT INTO prefs VALUES ('fromTheFuture', 9, x'00');"
            "INSERT INTO prefs VALUES ('intAsText', 1, 'seven');"
            "INSERT INTO prefs VALUES ('tooBig', 1, 9000000000)");
    }
    testsupport::LogCapture log;
    EXPECT_EQ(PlayerPrefs::GetInt("good"), 5);
    EXPECT_FALSE(PlayerPrefs::HasKey("fromTheFuture"));
    EXPECT_FALSE(PlayerPrefs::HasKey("intAsText"));
    EXPECT_FALSE(PlayerPrefs::HasKey("tooBig"));
    EXPECT_TRUE(log.Contains(LogType::Warning, "fromTheFuture"));
    EXPECT_TRUE(log.Contains(LogType::Warning, "unknown type code 9"));
    EXPECT_TRUE(log.Contains(LogType::Warning, "intAsText"));
    EXPECT_TRUE(log.Contains(LogType::Warning, "tooBig"));
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

// ---- writes that fail ----------------------------------------------------------------------

// Something outside the store that makes writes fail, and how to stop it.
struct WriteBlocker {
    // `block` and `unblock` are SQL run on a second connection, and `sqliteMessage` is the text
    // that must reach the logged warning.
    const char* name;
    const char* block;
    const char* unblock;
    const char* sqliteMessage;
};

void PrintTo(const WriteBlocker& blocker, std::ostream* out) {
    *out << blocker.name;
}

class FailedWriteTest : public PlayerPrefsTest,
                        public ::testing::WithParamInterface<WriteBlocker> {};

TEST_P(FailedWriteTest, WarnsOnceKeepsTheChangesAndTheNextSaveWritesThem) {
    // Flushing one key first creates the table, which the trigger case needs, and leaves one
    // committed row for the all-or-nothing check below.
    PlayerPrefs::SetInt("before", 1);
    PlayerPrefs::Flush();
    SideConnection side(storeFile());
    side.Execute(GetParam().block);
    testsupport::LogCapture log;

    PlayerPrefs::SetInt("a", 2);
    PlayerPrefs::SetInt("poison", 3);
    PlayerPrefs::SetString("z", "4");
    PlayerPrefs::DeleteKey("before");
    EXPECT_FALSE(PlayerPrefs::Flush());
    // A second failure in a row must not log again, so the warning count stays at 1.
    EXPECT_FALSE(PlayerPrefs::Save());
    ASSERT_EQ(log.Count(LogType::Warning), 1);
    EXPECT_TRUE(log.Contains(LogType::Warning, GetParam().sqliteMessage))
        << log.Lines(LogType::Warning)[0];
    EXPECT_EQ(log.Count(LogType::Error), 0);
    // The deletion counts as a change too: a, poison, z and the removal of before make four.
    EXPECT_EQ(PlayerPrefs::dirtyCount(), 4u);
    EXPECT_EQ(PlayerPrefs::GetInt("poison"), 3) << "the cache keeps the new values";

    side.Execute(GetParam().unblock);
    // All or nothing: the failed transaction wrote none of the four changes.
    EXPECT_EQ(side.QueryInt("SELECT count(*) FROM prefs"), 1);

    // One retry writes all that was kept: three rows are added and before is removed, so the count
    // goes from 1 to 3.
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::dirtyCount(), 0u);
    EXPECT_EQ(side.QueryInt("SELECT count(*) FROM prefs"), 3);
    EXPECT_EQ(side.QueryInt("SELECT value FROM prefs WHERE key = 'poison'"), 3);
    EXPECT_TRUE(log.Contains(LogType::Log, "again"));
}

// RAISE(FAIL) stops the statement but does not undo earlier work in the transaction, so that case
// passes only if the store itself rolls back. BEGIN EXCLUSIVE blocks the store from outside,
// through the file lock.
INSTANTIATE_TEST_SUITE_P(
    Blockers, FailedWriteTest,
    ::testing::Values(
        WriteBlocker{"TriggerRejectsARow",
                     "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'poison' "
                     "BEGIN SELECT RAISE(FAIL, 'poison is not allowed'); END",
                     "DROP TRIGGER refuse", "poison is not allowed"},
        WriteBlocker{"OtherConnectionHoldsTheLock", "BEGIN EXCLUSIVE", "COMMIT",
                     "database is locked"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerPrefsTest, CloseAfterAFailedWriteStillClosesAndSaysWhatWasLost) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::Flush();
    SideConnection side(storeFile());
    side.Execute("BEGIN EXCLUSIVE");
    PlayerPrefs::SetInt("a", 2);
    testsupport::LogCapture log;
    // Close reports the failure but still drops the unsaved change, which is why nothing is dirty
    // afterwards.
    EXPECT_FALSE(PlayerPrefs::Close());
    EXPECT_TRUE(log.Contains(LogType::Warning, "without saving 1 changed settings"));
    EXPECT_EQ(PlayerPrefs::dirtyCount(), 0u);
    // The lock is released before the next read, which opens the file anew and finds 1, the last
    // value that was flushed.
    side.Execute("COMMIT");
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1) << "reopened from the file";
}

TEST_F(PlayerPrefsTest, UnusableFolderKeepsSettingsInMemoryUntilItCanBeWritten) {
    const fs::path blocker = dataDir.path() / "blocker";
    WriteFile(blocker, "a file where the data folder should be");
    // The path runs through a regular file, so no folder can be created below it, whatever rights
    // the test runs with.
    setenv("BLOCKBOX_DATA_DIR", (blocker / "data").c_str(), 1);
    engine::Application::ResetDataPath();
    testsupport::LogCapture log;

    // Setting a value already tries to open the file, so the warning comes here and not at the
    // first save.
    PlayerPrefs::SetInt("volume", 8);
    EXPECT_TRUE(log.Contains(LogType::Warning, "could not open"));
    EXPECT_FALSE(PlayerPrefs::fileWritable());
    EXPECT_EQ(PlayerPrefs::GetInt("volume"), 8);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::dirtyCount(), 1u);

    // With a real folder in place, the next Save has to try opening again and then write the value
    // it kept in memory.
    fs::remove(blocker);
    fs::create_directories(blocker / "data");
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(PlayerPrefs::fileWritable());
    EXPECT_EQ(PlayerPrefs::dirtyCount(), 0u);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("volume"), 8);
    EXPECT_TRUE(fs::exists(blocker / "data" / "prefs.sqlite"));
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

// ---- crashes -----------------------------------------------------------------------------

TEST_F(PlayerPrefsTest, FlushedKeysSurviveTheProcessBeingKilled) {
    // Built before the fork, so parent and child hold the same string to compare. At 4096 bytes a
    // page it fills about 50 pages, which makes the transaction more than a single-page write.
    const std::string picture = prefstest::Base64Like(200 * 1024, 3);
    // This test body uses no PlayerPrefs call before forking, because a SQLite connection must not
    // be carried across a fork.
    pid_t child = fork();
    ASSERT_GE(child, 0) << "fork failed";
    if (child == 0) {
        // The child plays one frame's worth of changes, ends the frame, and dies.
        try {
            for (int i = 0; i < 100; ++i) {
                PlayerPrefs::SetInt("score" + std::to_string(i), i * 10);
            }
            PlayerPrefs::SetFloat("volume", 0.75f);
            PlayerPrefs::SetString("picture", picture);
            engine::Player::Step(1.0f / 60.0f);  // the frame's end writes the dirty keys
        } catch (...) {
            // _exit skips the exit handlers and keeps the child from returning into the test
            // runner. Codes 3 and 4 tell an exception apart from a kill that did not happen.
            _exit(3);
        }
        // SIGKILL cannot be caught, so no handler gets to flush or close the store; what survives
        // was written by the frame's end.
        raise(SIGKILL);
        _exit(4);
    }
    int status = 0;
    // The parent waits for the child to end before it reads the store, so the two do not use it at
    // once.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "child ended with status " << status;
    // Nothing closed the file, so the last transaction lives only in the WAL.
    EXPECT_TRUE(fs::exists(storeFile().string() + "-wal"));

    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(PlayerPrefs::GetInt("score" + std::to_string(i), -1), i * 10);
    }
    // 0.75 has an exact binary form, so the stored value can be compared for equality.
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.75f);
    EXPECT_EQ(PlayerPrefs::GetString("picture"), picture);
}

TEST_F(PlayerPrefsTest, ChangesNotYetFlushedAreWrittenAtProcessExit) {
    pid_t child = fork();
    ASSERT_GE(child, 0) << "fork failed";
    if (child == 0) {
        PlayerPrefs::SetInt("setJustBeforeQuitting", 5);
        // Unlike _exit, std::exit runs the registered handlers, and that is the path under test.
        std::exit(0);  // no Flush: the exit handler writes it
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "child ended with status " << status;
    // The parent reads the file itself; the child's cache ended with its process, so a 5 here must
    // have come from disk.
    EXPECT_EQ(PlayerPrefs::GetInt("setJustBeforeQuitting", -1), 5);
}

}  // namespace
