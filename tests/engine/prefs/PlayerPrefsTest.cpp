// PlayerPrefs as the game uses it: typed values, defaults, deletion, large values, and
// everything surviving a close and reopen of the file.
#include "engine/prefs/PlayerPrefs.h"

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <thread>

#include "tests/engine/prefs/PrefsTestSupport.h"

namespace {

using engine::PlayerPrefs;
using prefstest::PlayerPrefsTest;
using prefstest::SideConnection;

// Compares floats by their bits, because == takes 0.0f and -0.0f as equal and never finds NaN
// equal to itself.
std::uint32_t Bits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

TEST_F(PlayerPrefsTest, IntsRoundTripAcrossReopen) {
    const int values[] = {0, 1, -1, 42, INT_MAX, INT_MIN};
    for (int i = 0; i < static_cast<int>(std::size(values)); ++i) {
        PlayerPrefs::SetInt("int" + std::to_string(i), values[i]);
    }
    // No Save comes before this, so the values reach the file only if Close writes what is still
    // pending.
    Reopen();
    ASSERT_TRUE(std::filesystem::exists(storeFile()));
    for (int i = 0; i < static_cast<int>(std::size(values)); ++i) {
        // The default 7 is not among the values, so a lost key fails the check instead of passing
        // as a stored 0.
        EXPECT_EQ(PlayerPrefs::GetInt("int" + std::to_string(i), 7), values[i]) << "int" << i;
    }
}

TEST_F(PlayerPrefsTest, FloatsRoundTripBitForBit) {
    // These are values that a careless conversion loses: the sign of zero, the largest finite
    // float, the smallest subnormal, both infinities and NaN. SQLite turns a NaN bound as a double
    // into NULL, so that one cannot come back from a plain REAL column.
    const float values[] = {0.0f,
                            -0.0f,
                            0.1f,
                            -123.456f,
                            3.4028235e38f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
    for (int i = 0; i < static_cast<int>(std::size(values)); ++i) {
        PlayerPrefs::SetFloat("float" + std::to_string(i), values[i]);
    }
    Reopen();
    for (int i = 0; i < static_cast<int>(std::size(values)); ++i) {
        // The default 99.0f is not in the list either, so a value that was dropped shows up as a
        // difference in bits.
        float back = PlayerPrefs::GetFloat("float" + std::to_string(i), 99.0f);
        EXPECT_EQ(Bits(back), Bits(values[i])) << "float" << i << " read back as " << back;
    }
}

TEST_F(PlayerPrefsTest, StringsRoundTripByteForByte) {
    // The text with a NUL inside needs its length, 10, spelled out: built from the literal alone,
    // the string would end after "nul". The empty string stands first to check that it is stored
    // as a value and not taken for a missing key.
    const std::string values[] = {"", "hello", "Zoë 🧱 ブロック",
                                  std::string("nul\0inside", 10),
                                  "line\nbreak\ttab 'quote' \"double\""};
    for (int i = 0; i < static_cast<int>(std::size(values)); ++i) {
        PlayerPrefs::SetString("string" + std::to_string(i), values[i]);
    }
    Reopen();
    for (int i = 0; i < static_cast<int>(std::size(values)); ++i) {
        std::string key = "string" + std::to_string(i);
        EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;
        EXPECT_EQ(PlayerPrefs::GetString(key, "missing"), values[i]) << key;
    }
}

// Each getter is called without and with a default: the built-in ones are 0, 0.0f and the empty
// string.
TEST_F(PlayerPrefsTest, MissingKeyGivesTheDefault) {
    EXPECT_FALSE(PlayerPrefs::HasKey("never set"));
    EXPECT_EQ(PlayerPrefs::GetInt("never set"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("never set", -5), -5);
    EXPECT_EQ(PlayerPrefs::GetFloat("never set"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("never set", 2.5f), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetString("never set"), "");
    EXPECT_EQ(PlayerPrefs::GetString("never set", "fallback"), "fallback");
}

TEST_F(PlayerPrefsTest, ReadingAnotherTypeGivesTheDefaultBeforeAndAfterReopen) {
    PlayerPrefs::SetInt("anInt", 5);
    PlayerPrefs::SetFloat("aFloat", 1.5f);
    // The text "7" would parse as a number, so getting the default for it below shows that no
    // getter converts between types.
    PlayerPrefs::SetString("aString", "7");
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "from the cache" : "after reopening");
        EXPECT_EQ(PlayerPrefs::GetFloat("anInt", -1.0f), -1.0f);
        EXPECT_EQ(PlayerPrefs::GetString("anInt", "d"), "d");
        EXPECT_EQ(PlayerPrefs::GetInt("aFloat", -1), -1);
        EXPECT_EQ(PlayerPrefs::GetString("aFloat", "d"), "d");
        EXPECT_EQ(PlayerPrefs::GetInt("aString", -1), -1);
        EXPECT_EQ(PlayerPrefs::GetFloat("aString", -1.0f), -1.0f);
        // Reading under the wrong type must leave the entry as it was, so the right type still
        // finds 5 after the six mismatched reads.
        EXPECT_EQ(PlayerPrefs::GetInt("anInt", -1), 5);
        // Ends the first pass by closing the store, so the second pass runs the same checks on
        // values loaded from the file.
        Reopen();
    }
}

// A key holds one value of one type. After the string replaces the int, GetInt must give its
// default, even from the file, where a leftover int 3 would show.
TEST_F(PlayerPrefsTest, SettingAnotherTypeReplacesTheValue) {
    PlayerPrefs::SetInt("level", 3);
    PlayerPrefs::SetString("level", "three");
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("level", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("level"), "three");
}

TEST_F(PlayerPrefsTest, DeleteKeyPersists) {
    PlayerPrefs::SetInt("keep", 1);
    PlayerPrefs::SetInt("drop", 2);
    // Puts both rows in the file first, so the deletion below has to remove a stored row and not
    // just cancel a pending set.
    PlayerPrefs::Save();
    PlayerPrefs::DeleteKey("drop");
    PlayerPrefs::DeleteKey("never existed");
    EXPECT_FALSE(PlayerPrefs::HasKey("drop"));
    Reopen();
    EXPECT_TRUE(PlayerPrefs::HasKey("keep"));
    EXPECT_FALSE(PlayerPrefs::HasKey("drop"));
    EXPECT_EQ(PlayerPrefs::GetInt("drop", -1), -1);
}

TEST_F(PlayerPrefsTest, DeleteAllPersistsAndKeepsLaterSets) {
    PlayerPrefs::SetInt("old1", 1);
    PlayerPrefs::SetString("old2", "x");
    PlayerPrefs::Save();
    // Leaves one key pending beside the two saved ones, because DeleteAll must drop both kinds.
    PlayerPrefs::SetInt("unsaved", 3);
    PlayerPrefs::DeleteAll();
    // The write has to clear the table before it stores this key; in the other order the clear
    // would take "new" with it.
    PlayerPrefs::SetInt("new", 4);  // same frame as the DeleteAll
    EXPECT_FALSE(PlayerPrefs::HasKey("old1"));
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("old1"));
    EXPECT_FALSE(PlayerPrefs::HasKey("old2"));
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
    EXPECT_EQ(PlayerPrefs::GetInt("new"), 4);
}

TEST_F(PlayerPrefsTest, LargeStringsRoundTripAndReplaceEachOther) {
    // The lengths are 512,000 and 307,200 characters, and the seeds differ so that neither text is
    // just a prefix of the other.
    std::string first = prefstest::Base64Like(500 * 1024, 1);
    std::string second = prefstest::Base64Like(300 * 1024, 2);
    PlayerPrefs::SetString("picture", first);
    PlayerPrefs::SetString("other", second);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetString("picture"), first);
    // A shorter text replaces a longer one here, so any tail left from the first would make the
    // comparison fail.
    PlayerPrefs::SetString("picture", second);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetString("picture"), second);
    EXPECT_EQ(PlayerPrefs::GetString("other"), second);
}

TEST_F(PlayerPrefsTest, ChangesStayDirtyUntilFlushWritesThemThrough) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetFloat("b", 2.0f);
    PlayerPrefs::SetInt("a", 3);
    // Three sets touch two keys: the second set of "a" replaces its pending value and adds no
    // entry.
    EXPECT_EQ(PlayerPrefs::dirtyCount(), 2u);
    EXPECT_TRUE(PlayerPrefs::hasUnsavedChanges());

    PlayerPrefs::Flush();
    EXPECT_EQ(PlayerPrefs::dirtyCount(), 0u);
    EXPECT_FALSE(PlayerPrefs::hasUnsavedChanges());
    // Written without closing: another connection sees it, and the file is in WAL mode.
    SideConnection side(storeFile());
    // The store still has the file open, so this sees 3 only if the flush committed it.
    EXPECT_EQ(side.QueryInt("SELECT value FROM prefs WHERE key = 'a'"), 3);
    EXPECT_EQ(side.QueryText("PRAGMA journal_mode"), "wal");

    PlayerPrefs::SetInt("a", 3);  // unchanged: nothing to write
    PlayerPrefs::DeleteKey("missing");
    EXPECT_EQ(PlayerPrefs::dirtyCount(), 0u);
    // Unlike "missing", "b" has a row in the file, so its deletion is a change to write and counts
    // as one.
    PlayerPrefs::DeleteKey("b");
    EXPECT_EQ(PlayerPrefs::dirtyCount(), 1u);
}

TEST_F(PlayerPrefsTest, DeleteAllIsPendingUntilFlushed) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::Flush();
    PlayerPrefs::DeleteAll();
    // A pending DeleteAll is not counted per key: dirtyCount() is 0 although the table must still
    // be cleared. Code that asks whether a write is needed has to use hasUnsavedChanges().
    EXPECT_EQ(PlayerPrefs::dirtyCount(), 0u);
    EXPECT_TRUE(PlayerPrefs::hasUnsavedChanges());
    PlayerPrefs::Flush();
    EXPECT_FALSE(PlayerPrefs::hasUnsavedChanges());
    SideConnection side(storeFile());
    EXPECT_EQ(side.QueryInt("SELECT count(*) FROM prefs"), 0);
}

TEST_F(PlayerPrefsTest, CallsFromSeveralThreadsAreSerialised) {
    constexpr int kThreads = 4;
    constexpr int kKeysEach = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // Takes t by value, since the loop changes its own t while the threads run.
        threads.emplace_back([t] {
            for (int i = 0; i < kKeysEach; ++i) {
                PlayerPrefs::SetInt("t" + std::to_string(t) + "_" + std::to_string(i), i);
                // Flushes at i = 0, 50, 100 and 150, so 16 flushes in all can fall between the
                // sets of other threads.
                if (i % 50 == 0) {
                    PlayerPrefs::Flush();
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        // All threads must be done before Reopen, or a late set could land after the close.
        thread.join();
    }
    Reopen();
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kKeysEach; ++i) {
            // Keys carry the thread number, so no thread overwrites another and all 800 must be
            // there; -1 is never stored and marks a lost one.
            ASSERT_EQ(PlayerPrefs::GetInt("t" + std::to_string(t) + "_" + std::to_string(i), -1),
                      i);
        }
    }
}

}  // namespace
