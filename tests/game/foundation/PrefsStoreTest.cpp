// The typed settings store: its byte images are the saved-level format, so they are checked
// byte for byte; then reading back, rejected images, defaults and 64-bit values.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Base64.h"
#include "game/foundation/FoundationNames.h"
#include "game/foundation/PrefsStore.h"
#include "game/foundation/SettingsKeys.h"
#include "tests/support/TestSupport.h"

namespace {

using blockbox::PrefsStore;
using engine::Color;
using engine::LogType;
using engine::PlayerPrefs;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using Bytes = std::vector<std::uint8_t>;

// Shared ground of the settings tests: a data folder of its own, a log capture for counting
// errors, and helpers that look past PrefsStore at the raw stored text.
class PrefsStoreTest : public ::testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so the settings are closed while the
    // temporary folder still exists.
    void TearDown() override { PlayerPrefs::Close(); }

    // Returns the bytes behind a stored text. Text that is not Base64 fails the test but does not
    // stop it.
    static Bytes StoredImage(const std::string& key) {
        Bytes bytes;
        EXPECT_TRUE(engine::Base64::Decode(PlayerPrefs::GetString(key), bytes))
            << "not Base64: " << PlayerPrefs::GetString(key);
        return bytes;
    }
    // Writes an image directly through PlayerPrefs, which allows byte sequences that the
    // PrefsStore setters would not produce.
    static void StoreImage(const std::string& key, const Bytes& bytes) {
        PlayerPrefs::SetString(key, engine::Base64::Encode(bytes));
    }

    testsupport::TempDataDir dataDir;
    testsupport::LogCapture log;
};

// ---- byte images --------------------------------------------------------------------------

struct ImageCase {
    // Also becomes the last part of the test's name, so it must be unique within the suite and
    // hold just letters, digits or underscores.
    const char* name;
    std::function<bool(const std::string& key)> write;
    // The whole image, starting with the type code byte.
    Bytes expected;
    // Reads the value back and says whether it is what was written.
    std::function<bool(const std::string& key)> readsBack;
};

// Google Test finds this by argument lookup and prints the case's name on a failure instead of a
// dump of the struct's bytes.
void PrintTo(const ImageCase& c, std::ostream* out) {
    *out << c.name;
}

class ImageTest : public PrefsStoreTest, public ::testing::WithParamInterface<ImageCase> {};

// Writes, compares the raw bytes, then reads back. Checking the bytes separately matters because a
// writer and a reader that changed the format together would still agree with each other.
TEST_P(ImageTest, StoresTheImageByteForByteAndReadsItBack) {
    const ImageCase& c = GetParam();
    ASSERT_TRUE(c.write("k"));
    EXPECT_EQ(StoredImage("k"), c.expected);
    EXPECT_TRUE(c.readsBack("k"));
    // Also after the settings file is closed and read again.
    PlayerPrefs::Close();
    // The first access after Close has to load the file again, so this covers what reached the
    // disk and not just the values in memory.
    EXPECT_EQ(StoredImage("k"), c.expected);
    EXPECT_TRUE(c.readsBack("k"));
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

// 0.001 has no exact binary form, so its four bytes show that the float's bits are stored
// unchanged. This is also why reading back can be compared with plain equality.
const std::vector<Vector3> kVectors3 = {{1, 2, 3}, {-0.5f, 0, 1e-3f}};

INSTANTIATE_TEST_SUITE_P(
    Images, ImageTest,
    ::testing::Values(
        ImageCase{"IntArray",
                  [](auto& k) {
                      // Type code 1, then four bytes per number with the lowest byte first. -2 is
                      // 0xFFFFFFFE and so is stored as FE FF FF FF. There is no count; the reader
                      // gets it from the length, (9 - 1) / 4 = 2.
                      return PrefsStore::SetIntArray(k, {1, -2});
                  },
                  {0x01, 0x01, 0x00, 0x00, 0x00, 0xFE, 0xFF, 0xFF, 0xFF},
                  [](auto& k) {
                      return PrefsStore::GetIntArray(k) == std::vector<int>{1, -2};
                  }},
        ImageCase{"Vector2Array",
                  [](auto& k) {
                      // Type code 4, then x and y as 32-bit floats, lowest byte first: 0.5 is
                      // 0x3F000000 and -1 is 0xBF800000.
                      return PrefsStore::SetVector2Array(k, {{0.5f, -1.0f}});
                  },
                  {0x04, 0x00, 0x00, 0x00, 0x3F, 0x00, 0x00, 0x80, 0xBF},
                  [](auto& k) {
                      auto v = PrefsStore::GetVector2Array(k);
                      return v.size() == 1 && v[0].x == 0.5f && v[0].y == -1.0f;
                  }},
        ImageCase{"EmptyIntArray",
                  [](auto& k) { return PrefsStore::SetIntArray(k, {}); },
                  {0x01},
                  [](auto& k) { return PrefsStore::GetIntArray(k).empty(); }},
        ImageCase{"BoolArray",
                  [](auto& k) {
                      // Bools need a count, since the last byte may be partly used. After type
                      // code 2 come the four bytes of the count 3, then the bits with the first
                      // value lowest: 1 + 4 = 5.
                      return PrefsStore::SetBoolArray(k, {true, false, true});
                  },
                  {0x02, 0x03, 0x00, 0x00, 0x00, 0x05},
                  [](auto& k) {
                      return PrefsStore::GetBoolArray(k) == std::vector<bool>{true, false, true};
                  }},
        ImageCase{"BoolArrayOfNineUsesTwoBytes",
                  [](auto& k) {
                      // Values 0, 1 and 7 are true in the first byte, 1 + 2 + 128 = 0x83. The
                      // ninth value starts a second byte at its lowest bit, giving 0x01.
                      return PrefsStore::SetBoolArray(
                          k, {true, true, false, false, false, false, false, true, true});
                  },
                  {0x02, 0x09, 0x00, 0x00, 0x00, 0x83, 0x01},
                  [](auto& k) {
                      return PrefsStore::GetBoolArray(k) == std::vector<bool>{true,  true,  false,
                                                                              false, false, false,
                                                                              false, true,  true};
                  }},
        ImageCase{"EmptyBoolArray",
                  [](auto& k) { return PrefsStore::SetBoolArray(k, {}); },
                  {0x02, 0x00, 0x00, 0x00, 0x00},
                  [](auto& k) { return PrefsStore::GetBoolArray(k).empty(); }},
        ImageCase{"FloatArray",
                  [](auto& k) {
                      // Type code 0, then the floats: 1 is 0x3F800000 and -2.5 is 0xC0200000,
                      // lowest byte first.
                      return PrefsStore::SetFloatArray(k, {1.0f, -2.5f});
                  },
                  {0x00, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x20, 0xC0},
                  [](auto& k) {
                      return PrefsStore::GetFloatArray(k) == std::vector<float>{1.0f, -2.5f};
                  }},
        ImageCase{"Vector3Array",
                  [](auto& k) { return PrefsStore::SetVector3Array(k, kVectors3); },
                  {0x05, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x40, 0x40,
                   0x00, 0x00, 0x00, 0xBF, 0x00, 0x00, 0x00, 0x00, 0x6F, 0x12, 0x83, 0x3A},
                  [](auto& k) { return PrefsStore::GetVector3Array(k) == kVectors3; }},
        ImageCase{"QuaternionArray",
                  [](auto& k) {
                      // The components go out in the order x, y, z, w, so the 1 of w fills the
                      // last four bytes.
                      return PrefsStore::SetQuaternionArray(k, {{0, 0, 0, 1}});
                  },
                  {0x06, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x00, 0x80, 0x3F},
                  [](auto& k) {
                      auto q = PrefsStore::GetQuaternionArray(k);
                      return q.size() == 1 && q[0].w == 1.0f && q[0].x == 0.0f;
                  }},
        ImageCase{"ColorArray",
                  [](auto& k) {
                      // Four floats in the order red, green, blue, alpha, 17 bytes together with
                      // the type code.
                      return PrefsStore::SetColorArray(k, {{1, 0, 0.5f, 1}});
                  },
                  {0x07, 0x00, 0x00, 0x80, 0x3F, 0, 0, 0, 0, 0x00, 0x00, 0x00, 0x3F, 0x00, 0x00,
                   0x80, 0x3F},
                  [](auto& k) {
                      auto c = PrefsStore::GetColorArray(k);
                      return c.size() == 1 && c[0].r == 1.0f && c[0].b == 0.5f && c[0].a == 1.0f;
                  }},
        // Single values are float arrays of their components, not their own type codes.
        ImageCase{"Vector3IsAFloatArray",
                  [](auto& k) {
                      // The same three floats as one element of a Vector3 array, but with type
                      // code 0 in front instead of 5. Changing the code would make values already
                      // stored unreadable.
                      return PrefsStore::SetVector3(k, {1, 2, 3});
                  },
                  {0x00, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x40, 0x40},
                  [](auto& k) { return PrefsStore::GetVector3(k) == Vector3(1, 2, 3); }},
        ImageCase{"QuaternionIsAFloatArray",
                  [](auto& k) { return PrefsStore::SetQuaternion(k, Quaternion::identity()); },
                  {0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x00, 0x80, 0x3F},
                  [](auto& k) {
                      Quaternion q = PrefsStore::GetQuaternion(k);
                      return q.x == 0 && q.y == 0 && q.z == 0 && q.w == 1;
                  }},
        ImageCase{"ColorIsAFloatArray",
                  [](auto& k) {
                      // Type code 0 again, where a ColorArray has 7.
                      return PrefsStore::SetColor(k, {0, 1, 0, 0.5f});
                  },
                  {0x00, 0, 0, 0, 0, 0x00, 0x00, 0x80, 0x3F, 0, 0, 0, 0, 0x00, 0x00, 0x00, 0x3F},
                  [](auto& k) { return PrefsStore::GetColor(k) == Color(0, 1, 0, 0.5f); }},
        ImageCase{"Vector2IsAFloatArray",
                  [](auto& k) {
                      return PrefsStore::SetVector2(k, {-1, 0.5f});
                  },
                  {0x00, 0x00, 0x00, 0x80, 0xBF, 0x00, 0x00, 0x00, 0x3F},
                  [](auto& k) { return PrefsStore::GetVector2(k) == Vector2(-1, 0.5f); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The stored texts themselves, written out: standard alphabet, "=" padding, no breaks.
TEST_F(PrefsStoreTest, TheStoredTextsAreTheBase64OfTheImages) {
    // Pins the texts as literals, so the encoder is checked as well; the image tests decode with
    // the engine's own Base64 and would not notice a matching change in both directions.
    PrefsStore::SetIntArray("ints", {1, -2});
    PrefsStore::SetVector2Array("vectors", {{0.5f, -1.0f}});
    PrefsStore::SetIntArray("empty", {});
    PrefsStore::SetBoolArray("bools", {true, false, true});
    PrefsStore::SetStringArray("strings", {"ab", "", "c"});
    // Nine bytes fill three groups of three exactly, so there is no padding. The empty array is
    // the type byte alone and needs two padding signs.
    EXPECT_EQ(PlayerPrefs::GetString("ints"), "AQEAAAD+////");
    EXPECT_EQ(PlayerPrefs::GetString("vectors"), "BAAAAD8AAIC/");
    EXPECT_EQ(PlayerPrefs::GetString("empty"), "AQ==");
    EXPECT_EQ(PlayerPrefs::GetString("bools"), "AgMAAAAF");
    EXPECT_EQ(PlayerPrefs::GetString("strings"),
              std::string("AwIAAQ==") + blockbox::FoundationNames::stringArraySeparator + "abc");
}

TEST_F(PrefsStoreTest, StringArrayIsALengthHeaderTheSeparatorAndTheTexts) {
    // The header is type code 3 followed by one length byte per string: 2, 0, 1. The texts follow
    // the separator run together, and the lengths alone say where to cut, which is how the empty
    // string in the middle survives.
    ASSERT_TRUE(PrefsStore::SetStringArray("k", {"ab", "", "c"}));
    std::string expected = engine::Base64::Encode(Bytes{0x03, 0x02, 0x00, 0x01}) +
                           blockbox::FoundationNames::stringArraySeparator + "abc";
    EXPECT_EQ(PlayerPrefs::GetString("k"), expected);
    EXPECT_EQ(PrefsStore::GetStringArray("k"), (std::vector<std::string>{"ab", "", "c"}));
}

TEST_F(PrefsStoreTest, StringLengthsCountUtf16UnitsAndTextsMayHoldTheSeparator) {
    // é is one UTF-16 unit (two UTF-8 bytes), 🧱 two units (four bytes).
    std::vector<std::string> texts = {"é", "🧱", "a|b"};
    // The three lengths in UTF-16 units are 1, 2 and 3. Counted in UTF-8 bytes they would be 2, 4
    // and 3, and the stored header would not match.
    ASSERT_TRUE(PrefsStore::SetStringArray("k", texts));
    std::string stored = PlayerPrefs::GetString("k");
    // The Base64 alphabet has no such sign, so the first separator always ends the header and the
    // one inside the last text is ordinary content.
    EXPECT_EQ(stored.substr(0, stored.find('|')), engine::Base64::Encode(Bytes{3, 1, 2, 3}));
    EXPECT_EQ(PrefsStore::GetStringArray("k"), texts);
}

TEST_F(PrefsStoreTest, StringsOf256UnitsOrMoreAreRefusedAndNothingIsStored) {
    // 255 is the largest length that fits into the single length byte, so this one must still be
    // stored and read back whole.
    std::string longest(255, 'x');
    ASSERT_TRUE(PrefsStore::SetStringArray("ok", {longest}));
    EXPECT_EQ(PrefsStore::GetStringArray("ok"), std::vector<std::string>{longest});

    std::string emoji = "🧱";  // two units each: 128 of them make 256
    std::string tooLongInUnits;
    // A limit on code points would let these 128 through, as would a length counted in anything
    // coarser than UTF-16 units.
    for (int i = 0; i < 128; ++i) {
        tooLongInUnits += emoji;
    }
    for (const std::string& refused : {std::string(256, 'x'), tooLongInUnits}) {
        // The capture runs on through the loop, so it is emptied to let the count of one apply to
        // this string alone.
        log.Clear();
        // The string before the refused one is fine, yet nothing may be stored: the array is
        // accepted or refused as a whole.
        EXPECT_FALSE(PrefsStore::SetStringArray("refused", {"fine", refused}));
        EXPECT_FALSE(PlayerPrefs::HasKey("refused"));
        EXPECT_EQ(log.Count(LogType::Error), 1);
        EXPECT_TRUE(log.Contains(LogType::Error, "refused"));
    }
}

// ---- rejected images ----------------------------------------------------------------------

struct RejectCase {
    const char* name;
    // Puts the unsuitable content under the key, going around the PrefsStore setters.
    std::function<void(const std::string& key)> store;
    // Reads the key; true when the result is empty.
    std::function<bool(const std::string& key)> readsEmpty;
    // Tells the two kinds of rejection apart: a damaged image is reported as corrupt, a sound one
    // of another type as not being the wanted array.
    const char* logFragment;
};

// Prints the case's name on a failure, as for ImageCase.
void PrintTo(const RejectCase& c, std::ostream* out) {
    *out << c.name;
}

class RejectTest : public PrefsStoreTest, public ::testing::WithParamInterface<RejectCase> {};

// Reading must not throw and must not change anything. The caller gets an empty array, and exactly
// one error line names the key so that the broken setting can be found.
TEST_P(RejectTest, GivesAnEmptyResultAndOneErrorNamingTheKey) {
    const RejectCase& c = GetParam();
    c.store("level.key");
    // Taken before the read, so the comparison at the end can show that the reader left the
    // setting alone.
    std::string before = PlayerPrefs::GetString("level.key");
    EXPECT_TRUE(c.readsEmpty("level.key"));
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_TRUE(log.Contains(LogType::Error, "level.key"));
    EXPECT_TRUE(log.Contains(LogType::Error, c.logFragment)) << log.Lines(LogType::Error)[0];
    // Nothing is repaired or deleted.
    EXPECT_TRUE(PlayerPrefs::HasKey("level.key"));
    EXPECT_EQ(PlayerPrefs::GetString("level.key"), before);
}

// The text is captured by value, because the returned function runs long after this call has
// ended.
auto StoreText(std::string text) {
    return [text](const std::string& key) { PlayerPrefs::SetString(key, text); };
}
// As StoreText, but for raw bytes. They are valid Base64 once stored, so the reader gets past the
// decoding and has to judge the image itself.
auto StoreBytes(Bytes bytes) {
    return [bytes](const std::string& key) {
        PlayerPrefs::SetString(key, engine::Base64::Encode(bytes));
    };
}
// These four small readers have the signature RejectCase expects, so cases can share them instead
// of repeating a lambda.
bool Vector3sEmpty(const std::string& k) {
    return PrefsStore::GetVector3Array(k).empty();
}
bool IntsEmpty(const std::string& k) {
    return PrefsStore::GetIntArray(k).empty();
}
bool BoolsEmpty(const std::string& k) {
    return PrefsStore::GetBoolArray(k).empty();
}
bool StringsEmpty(const std::string& k) {
    return PrefsStore::GetStringArray(k).empty();
}

// Type code 1 and the numbers 1, 2 and 3: 13 bytes, a sound int array that is wrong for the other
// readers.
const Bytes kThreeInts = {1, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0};

// The expected messages also fix the order of the checks: two ints read as vectors are corrupt
// because the size fails before the type is looked at. A bool count must be matched by its bytes:
// 10 values need two, so one byte of FF is too few, and a count of four FF bytes is -1. For
// strings the header lengths 2 + 0 + 1 ask for three characters, so the text "ab" falls short
// while "abc" would fit.
INSTANTIATE_TEST_SUITE_P(
    Rejected, RejectTest,
    ::testing::Values(
        // 13 bytes: 12 is a multiple of 12, so only the type code gives it away.
        RejectCase{"ThreeIntsReadAsVector3s", StoreBytes(kThreeInts), Vector3sEmpty,
                   "not a Vector3 array"},
        // 9 bytes: 8 is no multiple of 12.
        RejectCase{"TwoIntsReadAsVector3s", StoreBytes({1, 1, 0, 0, 0, 2, 0, 0, 0}), Vector3sEmpty,
                   "corrupt"},
        RejectCase{"EmptyText", StoreText(""), IntsEmpty, "corrupt"},
        RejectCase{"NotBase64", StoreText("%%not base64%%"), IntsEmpty, "corrupt"},
        RejectCase{"NotBase64AsBools", StoreText("AQ=x"), BoolsEmpty, "corrupt"},
        RejectCase{"AnIntSetting", [](auto& k) { PlayerPrefs::SetInt(k, 5); }, IntsEmpty,
                   "corrupt"},
        RejectCase{"ShortBoolImage", StoreBytes({2, 3, 0, 0}), BoolsEmpty, "corrupt"},
        RejectCase{"IntsReadAsBools", StoreBytes(kThreeInts), BoolsEmpty, "not a bool array"},
        RejectCase{"NegativeBoolCount", StoreBytes({2, 0xFF, 0xFF, 0xFF, 0xFF, 1}), BoolsEmpty,
                   "corrupt"},
        // 2^31 - 1 booleans claimed, none stored.
        RejectCase{"BoolCountBeyondItsBytes", StoreText("Av///38="), BoolsEmpty, "corrupt"},
        RejectCase{"BoolCountOneByteShort", StoreBytes({2, 10, 0, 0, 0, 0xFF}), BoolsEmpty,
                   "corrupt"},
        RejectCase{"StringsWithoutSeparator", StoreText("AwIAAQ==abc"), StringsEmpty, "corrupt"},
        RejectCase{"StringsHeaderNotBase64", StoreText("A*IAAQ==|abc"), StringsEmpty, "corrupt"},
        RejectCase{"StringsHeaderOfInts", StoreText("AQEAAAA=|abc"), StringsEmpty,
                   "not a string array"},
        RejectCase{"StringsLongerThanTheText", StoreText("AwIAAQ==|ab"), StringsEmpty, "corrupt"}),
    [](const auto& info) { return std::string(info.param.name); });

// Surplus bits are no reason to reject an image; the count alone decides how many values come
// back.
TEST_F(PrefsStoreTest, ABoolImageWithBitsBeyondItsCountReadsTheCount) {
    // Count 2 with 16 set bits: six spare bits in the first byte and a whole further byte are
    // ignored.
    StoreImage("k", {0x02, 0x02, 0x00, 0x00, 0x00, 0xFF, 0xFF});
    EXPECT_EQ(PrefsStore::GetBoolArray("k"), (std::vector<bool>{true, true}));
    // Count 0x0A is 10. The first byte gives eight true values, then 01 gives true for index 8 and
    // false for index 9.
    StoreImage("k", {0x02, 0x0A, 0x00, 0x00, 0x00, 0xFF, 0x01});
    std::vector<bool> expected(10, true);
    expected[9] = false;
    EXPECT_EQ(PrefsStore::GetBoolArray("k"), expected);
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

// ---- writers' results -----------------------------------------------------------------------

TEST_F(PrefsStoreTest, WritersSayFalseWhileTheSettingsFileCannotBeWritten) {
    // A regular file takes the place of the parent folder, so the folder "data" below it cannot be
    // created and saving has to fail.
    const std::filesystem::path blocked = dataDir.path() / "blocked";
    { std::ofstream(blocked) << "a file where the data folder should be"; }
    // The variable must be set before the data path is reset, so that the path is worked out again
    // from the new value.
    setenv("BLOCKBOX_DATA_DIR", (blocked / "data").c_str(), 1);
    engine::Application::ResetDataPath();

    // The result speaks of the file, not of the value: the setters report false, although the
    // checks below still read the new values.
    EXPECT_FALSE(PrefsStore::SetBool("flag", true));
    EXPECT_FALSE(PrefsStore::SetIntArray("ints", {1, 2}));
    EXPECT_FALSE(PrefsStore::SetVector3("v", {1, 2, 3}));
    EXPECT_FALSE(PrefsStore::SetBoolArray("bools", {true}));
    EXPECT_FALSE(PrefsStore::SetStringArray("strings", {"a"}));
    // Held in memory meanwhile.
    EXPECT_TRUE(PrefsStore::GetBool("flag"));
    EXPECT_EQ(PrefsStore::GetIntArray("ints"), (std::vector<int>{1, 2}));

    // The file has to go first, as a folder of the same name cannot be created beside it.
    std::filesystem::remove(blocked);
    std::filesystem::create_directories(blocked / "data");
    // Writes out what was held in memory during the failed saves. From here on the setters succeed
    // again.
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(PrefsStore::SetBool("flag", false));
    EXPECT_TRUE(PrefsStore::SetIntArray("ints", {3}));
    // Drops the values in memory, so the reads below come from the file.
    PlayerPrefs::Close();
    EXPECT_EQ(PrefsStore::GetIntArray("ints"), std::vector<int>{3});
    // The vector and the strings were set only while the file was blocked, so finding them here
    // shows that the later Save carried them over. The ints were replaced by {3} in between.
    EXPECT_EQ(PrefsStore::GetVector3("v"), Vector3(1, 2, 3));
    EXPECT_EQ(PrefsStore::GetStringArray("strings"), std::vector<std::string>{"a"});
    // A write that fails is told through the return value and not logged as an error.
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

// ---- missing keys and defaults ------------------------------------------------------------

TEST_F(PrefsStoreTest, MissingKeysGiveDefaultsWithoutALog) {
    // A key that was never stored is an ordinary case, unlike a damaged image, so the last check
    // of this test expects no error.
    EXPECT_TRUE(PrefsStore::GetIntArray("missing").empty());
    EXPECT_TRUE(PrefsStore::GetBoolArray("missing").empty());
    EXPECT_TRUE(PrefsStore::GetStringArray("missing").empty());
    // The arguments are the value and how often to repeat it. A negative count gives an empty
    // array.
    EXPECT_EQ(PrefsStore::GetIntArrayOr("missing", 7, 3), (std::vector<int>{7, 7, 7}));
    EXPECT_TRUE(PrefsStore::GetIntArrayOr("missing", 7, -1).empty());
    EXPECT_EQ(PrefsStore::GetVector3ArrayOr("missing", Vector3(1, 2, 3), 2),
              (std::vector<Vector3>{{1, 2, 3}, {1, 2, 3}}));
    EXPECT_EQ(PrefsStore::GetBoolArrayOr("missing", true, 2), (std::vector<bool>{true, true}));
    EXPECT_EQ(PrefsStore::GetStringArrayOr("missing", "x", 2),
              (std::vector<std::string>{"x", "x"}));
    EXPECT_EQ(PrefsStore::GetVector3("missing"), Vector3::zero());
    Quaternion q = PrefsStore::GetQuaternion("missing");
    // The default rotation is the identity with w = 1, not four zeros.
    EXPECT_EQ(q.w, 1.0f);
    EXPECT_EQ(PrefsStore::GetColorOr("missing", Color(1, 1, 1, 1)), Color(1, 1, 1, 1));
    EXPECT_FALSE(PrefsStore::GetBool("missing"));
    EXPECT_TRUE(PrefsStore::GetBoolOr("missing", true));
    EXPECT_EQ(PrefsStore::GetLong("missing"), 0);
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

// A key that exists is never answered with the default, even if its content does not suit the
// question.
TEST_F(PrefsStoreTest, DefaultsApplyOnlyToMissingKeys) {
    PrefsStore::SetIntArray("k", {4});
    EXPECT_EQ(PrefsStore::GetIntArrayOr("k", 7, 3), std::vector<int>{4});
    PrefsStore::SetBool("flag", false);
    // A stored false has to be told apart from a missing key, otherwise the default true would win
    // here.
    EXPECT_FALSE(PrefsStore::GetBoolOr("flag", true));
    PrefsStore::SetFloatArray("v", {1, 2});
    // Two floats are too few for a Vector3, but the key exists, so the result is the zero vector
    // and not (9, 9, 9).
    EXPECT_EQ(PrefsStore::GetVector3Or("v", Vector3(9, 9, 9)), Vector3::zero());
}

// Single values are stored as float arrays, so an array of any length can turn up under the key.
// One that is too short is not filled up from what is there; the whole value falls back.
TEST_F(PrefsStoreTest, SingleValuesWithTooFewComponentsReadAsTheirZero) {
    PrefsStore::SetFloatArray("two", {1, 2});
    PrefsStore::SetFloatArray("three", {1, 2, 3});
    EXPECT_EQ(PrefsStore::GetVector3("two"), Vector3::zero());
    EXPECT_EQ(PrefsStore::GetVector2("two"), Vector2(1, 2));
    // For a rotation the fallback is the identity, so w is 1 while x, y and z are 0.
    Quaternion q = PrefsStore::GetQuaternion("three");
    EXPECT_TRUE(q.x == 0 && q.y == 0 && q.z == 0 && q.w == 1);
    // Three components could pass for red, green and blue, but without alpha the result is four
    // zeros.
    EXPECT_EQ(PrefsStore::GetColor("three"), Color(0, 0, 0, 0));
    // More components than needed: the first ones.
    EXPECT_EQ(PrefsStore::GetVector2("three"), Vector2(1, 2));
}

TEST_F(PrefsStoreTest, BoolsAreTrueOnlyForOne) {
    EXPECT_TRUE(PrefsStore::SetBool("b", true));
    // Bools are stored as plain int settings, 1 for true and 0 for false, not as a type-coded
    // image.
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 1);
    EXPECT_TRUE(PrefsStore::GetBool("b"));
    PrefsStore::SetBool("b", false);
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 0);
    // Other numbers read as false, unlike the usual rule that non-zero is true. The default true
    // is not used either, because the key exists.
    for (int stored : {2, -1, 0}) {
        PlayerPrefs::SetInt("b", stored);
        EXPECT_FALSE(PrefsStore::GetBool("b")) << stored;
        EXPECT_FALSE(PrefsStore::GetBoolOr("b", true)) << stored;
    }
}

// ---- 64-bit values ------------------------------------------------------------------------

struct LongCase {
    std::int64_t value;
    // The lower 32 bits read as a signed int, which is why it can be negative for a positive
    // value.
    int low;
    // The upper 32 bits, which carry the sign of the whole.
    int high;
};

class LongTest : public PrefsStoreTest, public ::testing::WithParamInterface<LongCase> {};

// A 64-bit value lies under two int keys made from the key and a suffix. Both halves are checked
// in storage, then the joined value, then SplitLong, which must cut the same way.
TEST_P(LongTest, StoresTwoHalvesAndJoinsThem) {
    const LongCase& c = GetParam();
    PrefsStore::SetLong("t", c.value);
    EXPECT_EQ(PlayerPrefs::GetInt(std::string("t") + blockbox::SettingsKeys::longLowSuffix), c.low);
    EXPECT_EQ(PlayerPrefs::GetInt(std::string("t") + blockbox::SettingsKeys::longHighSuffix),
              c.high);
    EXPECT_EQ(PrefsStore::GetLong("t"), c.value);
    PrefsStore::LongParts parts = PrefsStore::SplitLong(c.value);
    EXPECT_EQ(parts.low, c.low);
    EXPECT_EQ(parts.high, c.high);
}

// The cases sit where the halves meet. 2^31 is the telling one: its low half is INT32_MIN with a
// high half of 0, so the join must take the low half as unsigned bits, or its sign would spill
// into the upper half. INT64_MAX is similar, with -1 below INT32_MAX, and 2^32 is the first value
// that needs the high half.
INSTANTIATE_TEST_SUITE_P(Values, LongTest,
                         ::testing::Values(LongCase{-1, -1, -1}, LongCase{4294967296LL, 0, 1},
                                           LongCase{0, 0, 0}, LongCase{2147483648LL, INT32_MIN, 0},
                                           LongCase{INT64_MIN, 0, INT32_MIN},
                                           LongCase{INT64_MAX, -1, INT32_MAX},
                                           LongCase{-4294967296LL, 0, -1}));

TEST_F(PrefsStoreTest, AMissingHalfReadsAsThatHalfOfTheDefault) {
    // The high half is 5 and the low half 7, so the result shows which half came from where.
    std::int64_t fallback = (std::int64_t{5} << 32) | 7;
    EXPECT_EQ(PrefsStore::GetLongOr("t", fallback), fallback);
    // Stores just the low half. The high 5 must then still come from the default, giving 5 and 9,
    // while GetLong with its default of 0 gives plain 9.
    PlayerPrefs::SetInt(std::string("t") + blockbox::SettingsKeys::longLowSuffix, 9);
    EXPECT_EQ(PrefsStore::GetLongOr("t", fallback), (std::int64_t{5} << 32) | 9);
    EXPECT_EQ(PrefsStore::GetLong("t"), 9);
}

// ---- type report --------------------------------------------------------------------------

TEST_F(PrefsStoreTest, LogArrayTypeNamesTheStoredType) {
    PrefsStore::SetVector3Array("v", kVectors3);
    PrefsStore::SetStringArray("s", {"a"});
    PrefsStore::LogArrayType("v");
    PrefsStore::LogArrayType("s");
    PrefsStore::LogArrayType("missing");
    std::vector<std::string> lines = log.Lines(LogType::Log);
    // Three calls but two lines: the missing key adds no line of this kind. It is an ASSERT
    // because the checks below index into the list.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("v is a Vector3 array"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("s is a String array"), std::string::npos) << lines[1];
}

}  // namespace
