/*
 * Checks the enciphered preferences against fixed stored texts, and the plain helpers against the
 * readable texts they store. SecurePrefs is tested from both sides: what it writes is read raw
 * through PlayerPrefs, and raw entries put there are read back through SecurePrefs. The cipher key
 * is state shared by the tests and can come from the environment, so a changed variable takes
 * effect after PrefsCipher::ResetKey(), which the fixture calls before and after each test.
 * Entries that cannot be read give the caller's default and log an error.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/prefs/PlayerPrefs.h"
#include "game/foundation/PrefsCipher.h"
#include "game/foundation/PrefsUtil.h"
#include "game/foundation/SecurePrefs.h"
#include "tests/support/TestSupport.h"

using blockbox::PrefsCipher;
using blockbox::PrefsUtil;
using blockbox::SecurePrefs;
using engine::LogType;
using engine::PlayerPrefs;

namespace {

// Expected stored forms, computed outside the game with
//   printf '%s' TEXT | openssl enc -aes-128-ecb -K 426c6f636b626f7850726566734b6579 | base64
// (the key is the ASCII of "BlockboxPrefsKey"); numbers are the Base64 of their
// little-endian bytes: 5 -> "BQAAAA==", -2 -> "/v///w==", 0.75f -> "AABAPw==".
constexpr const char* kVolumeKey = "sp_UzsJc73/0VaqJMzLZ1SQeg==";     // "volume"
// The leading letter stays outside the cipher and tells the type: i for int, f for float, s for
// string. What follows it is the Base64 of the ciphertext.
constexpr const char* kFive = "iXSITCSEwWpea1fIj9IMbMw==";            // i + "BQAAAA=="
constexpr const char* kMinusTwo = "icXgYMOBCosUtYey3AtJ/Lg==";        // i + "/v///w=="
constexpr const char* kHighScoreKey = "sp_4OolUhLM+1aDY7ZrPhIDhA==";  // "highScore"
constexpr const char* kThreeQuarters = "fpXrm7XZ42bBQgd0MfGcHfw==";   // f + "AABAPw=="
constexpr const char* kNameKey = "sp_8F969NeS283bh06cPUGgQg==";       // "name"
constexpr const char* kZoe = "smSC5mrie6KTaMdT6L3w4FA==";             // s + "Zoë" (UTF-8)
// Sixteen bytes of text take a whole block of padding more.
constexpr const char* kSixteen = "jytuRLoS8FD5rd72qcLYycL3/aujJZbkkOvYADrSY/8=";
// "volume" under the 32-byte key "0123456789abcdef0123456789abcdef" (AES-256).
constexpr const char* kVolumeKey256 = "sp_JZTlvqF0/qGlB4TMizUFfQ==";

// Starts and ends each test with no stored entries and a reset key. The data directory and the log
// capture are members, so both are in place before SetUp deletes anything.
class SecurePrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        PrefsCipher::ResetKey();
        PlayerPrefs::DeleteAll();
    }
    void TearDown() override {
        PlayerPrefs::DeleteAll();
        PrefsCipher::ResetKey();
    }
    testsupport::TempDataDir data;
    testsupport::LogCapture log;
};

}  // namespace

TEST_F(SecurePrefsTest, StoredFormsMatchTheHandWrittenFixture) {
    EXPECT_EQ(PrefsCipher::keyText(), "BlockboxPrefsKey");
    SecurePrefs::SetInt("volume", 5);
    EXPECT_EQ(PlayerPrefs::GetString(kVolumeKey, ""), kFive);
    // Equal key names encipher to equal stored names, since the cipher mode takes no random start
    // value. That is what lets the second write replace the first instead of adding an entry.
    SecurePrefs::SetInt("volume", -2);
    EXPECT_EQ(PlayerPrefs::GetString(kVolumeKey, ""), kMinusTwo) << "the same key, overwritten";
    // 0.75f is 0x3F400000, so its little-endian bytes are 00 00 40 3F, which is the Base64 text
    // AABAPw== before enciphering.
    SecurePrefs::SetFloat("highScore", 0.75f);
    EXPECT_EQ(PlayerPrefs::GetString(kHighScoreKey, ""), kThreeQuarters);
    SecurePrefs::SetString("name", "Zoë");
    EXPECT_EQ(PlayerPrefs::GetString(kNameKey, ""), kZoe);
    // Padding is added even to a full block: 16 bytes of text become 32 bytes of ciphertext and so
    // 44 Base64 characters.
    EXPECT_EQ(PrefsCipher::Encrypt("sixteen chars!!!"), kSixteen);
}

// The entries are written raw here, so a mistake made alike in writing and reading cannot cancel
// itself out. Names that were never stored give the caller's default.
TEST_F(SecurePrefsTest, ReadsTheFixtureBack) {
    PlayerPrefs::SetString(kVolumeKey, kFive);
    PlayerPrefs::SetString(kHighScoreKey, kThreeQuarters);
    PlayerPrefs::SetString(kNameKey, kZoe);
    EXPECT_EQ(SecurePrefs::GetInt("volume", 0), 5);
    EXPECT_EQ(SecurePrefs::GetFloat("highScore", 0.0f), 0.75f);
    EXPECT_EQ(SecurePrefs::GetString("name", ""), "Zoë");
    EXPECT_EQ(SecurePrefs::GetInt("never written", 9), 9);
    EXPECT_EQ(SecurePrefs::GetString("never written", "none"), "none");
    EXPECT_EQ(PrefsCipher::Decrypt(kSixteen), "sixteen chars!!!");
}

TEST_F(SecurePrefsTest, TheKeyIsASettingWithTheBuiltInDefault) {
    ASSERT_EQ(setenv("BLOCKBOX_PREFS_KEY", "0123456789abcdef0123456789abcdef", 1), 0);
    // Setting the variable is not enough by itself; the key is reset after each change so that the
    // new text is used. The length picks the cipher: 32 bytes give AES-256, 16 bytes AES-128.
    PrefsCipher::ResetKey();
    EXPECT_EQ(SecurePrefs::StoredKey("volume"), kVolumeKey256);
    // Nine characters fit neither key length, so the built-in key is used again and the error
    // names the variable.
    ASSERT_EQ(setenv("BLOCKBOX_PREFS_KEY", "too short", 1), 0);
    PrefsCipher::ResetKey();
    EXPECT_EQ(SecurePrefs::StoredKey("volume"), kVolumeKey) << "an unusable key falls back";
    EXPECT_TRUE(log.Contains(LogType::Error, "BLOCKBOX_PREFS_KEY"));
    // The environment belongs to the whole process and TearDown does not restore it, so the
    // variable is removed here, before the last reset, for the tests that follow.
    unsetenv("BLOCKBOX_PREFS_KEY");
    PrefsCipher::ResetKey();
    EXPECT_EQ(SecurePrefs::StoredKey("volume"), kVolumeKey);
    // 17 characters are one too many for the short key; the text is refused through the return
    // value.
    EXPECT_FALSE(PrefsCipher::SetKeyText("seventeen chars!!"));
}

TEST_F(SecurePrefsTest, KeysAreRecognisedAndDeciphered) {
    EXPECT_TRUE(SecurePrefs::IsSecureKey(kVolumeKey));
    EXPECT_FALSE(SecurePrefs::IsSecureKey("volume"));
    EXPECT_EQ(SecurePrefs::DecryptKey(kNameKey), "name");
    EXPECT_THROW(SecurePrefs::DecryptKey("volume"), std::invalid_argument);
    PlayerPrefs::SetString(kVolumeKey, kFive);
    PlayerPrefs::SetString(kHighScoreKey, kThreeQuarters);
    PlayerPrefs::SetString(kNameKey, kZoe);
    // GetValue takes the raw name and raw value and returns a variant. std::get throws when the
    // variant holds another type, so each line checks the type as well as the value.
    EXPECT_EQ(std::get<int>(SecurePrefs::GetValue(kVolumeKey, kFive)), 5);
    EXPECT_EQ(std::get<float>(SecurePrefs::GetValue(kHighScoreKey, kThreeQuarters)), 0.75f);
    EXPECT_EQ(std::get<std::string>(SecurePrefs::GetValue(kNameKey, kZoe)), "Zoë");
    // The letter x is none of the type letters, so the value is rejected whatever follows it.
    EXPECT_THROW(SecurePrefs::GetValue(kNameKey, "xABC"), std::invalid_argument);
}

TEST_F(SecurePrefsTest, AnEntryThatDoesNotDecipherIsLoggedAndGivesTheDefault) {
    // The type letter is right, but the rest is not Base64, so reading stops before any
    // deciphering.
    PlayerPrefs::SetString(kVolumeKey, "i not base64!");
    EXPECT_EQ(SecurePrefs::GetInt("volume", 3), 3);
    PlayerPrefs::SetString(kVolumeKey, "iAAAAAAAAAAAAAAAAAAAAAA==");  // bad padding
    EXPECT_EQ(SecurePrefs::GetInt("volume", 4), 4);
    // GetString does not insist on the letter s: it returns the inner text of the int entry. No
    // error is logged for it, so the count below stays at two.
    PlayerPrefs::SetString(kNameKey, kFive);  // deciphers, but to text, not a number: fine
    EXPECT_EQ(SecurePrefs::GetString("name", ""), "BQAAAA==");
    EXPECT_EQ(log.Count(LogType::Error), 2);
}

TEST_F(SecurePrefsTest, PlainHelpersStoredForms) {
    PrefsUtil::SetBool("sound", true);
    EXPECT_EQ(PlayerPrefs::GetInt("sound", -1), 1);
    PrefsUtil::SetBool("sound", false);
    EXPECT_EQ(PlayerPrefs::GetInt("sound", -1), 0);
    PlayerPrefs::SetInt("sound", 2);
    EXPECT_TRUE(PrefsUtil::GetBool("sound", false)) << "any non-zero int";
    EXPECT_TRUE(PrefsUtil::GetBool("missing", true));
    EXPECT_FALSE(PrefsUtil::GetBool("missing", false));

    using namespace std::chrono;
    // A tick is 100 ns, ten million to the second, so 1234567 ticks print as the seven decimals
    // .1234567.
    const PrefsUtil::DateTime date =
        time_point_cast<PrefsUtil::Ticks>(sys_days(year(2024) / March / 9)) + hours(14) +
        minutes(5) + seconds(7) + PrefsUtil::Ticks(1234567);
    PrefsUtil::SetDateTime("lastPlayed", date);
    EXPECT_EQ(PlayerPrefs::GetString("lastPlayed", ""), "2024-03-09T14:05:07.1234567Z");
    EXPECT_EQ(PrefsUtil::GetDateTime("lastPlayed", {}), date);
    PlayerPrefs::SetString("lastPlayed", "2024-03-09T15:05:07.1234567+01:00");
    EXPECT_EQ(PrefsUtil::GetDateTime("lastPlayed", {}), date) << "an offset is taken back to UTC";

    // 26 hours carry over into one day and two hours, giving 1.02:03:04, and 500 ms are 5000000
    // ticks. The negative span further down shows that a zero day part and a zero fraction are
    // left out.
    const PrefsUtil::Ticks span = hours(26) + minutes(3) + seconds(4) + milliseconds(500);
    PrefsUtil::SetTimeSpan("playTime", span);
    EXPECT_EQ(PlayerPrefs::GetString("playTime", ""), "1.02:03:04.5000000");
    EXPECT_EQ(PrefsUtil::GetTimeSpan("playTime", {}), span);
    PrefsUtil::SetTimeSpan("playTime", -minutes(90));
    EXPECT_EQ(PlayerPrefs::GetString("playTime", ""), "-01:30:00");
    EXPECT_EQ(PrefsUtil::GetTimeSpan("playTime", {}), -minutes(90));

    enum class Weather { Sun, Rain, Snow };
    constexpr std::array<const char*, 3> names = {"Sun", "Rain", "Snow"};
    // The enum is stored by name, with its value as the index into the array: Snow is 2, so
    // names[2] is written. The array must therefore keep the order of the enumerators.
    PrefsUtil::SetEnum("weather", Weather::Snow, names);
    EXPECT_EQ(PlayerPrefs::GetString("weather", ""), "Snow");
    EXPECT_EQ(PrefsUtil::GetEnum("weather", names, Weather::Sun), Weather::Snow);
    EXPECT_EQ(PrefsUtil::GetEnum("missing", names, Weather::Rain), Weather::Rain);
}

TEST_F(SecurePrefsTest, UnreadablePlainTextsGiveTheDefault) {
    const PrefsUtil::DateTime fallback{};
    // In turn: no date at all, a day that February does not have, an offset without its full hours
    // and minutes, and an hour past 23.
    for (const char* text :
         {"yesterday", "2024-02-30T00:00:00Z", "2024-03-09T14:05:07+1", "2024-03-09T24:00:00Z"}) {
        PlayerPrefs::SetString("date", text);
        EXPECT_EQ(PrefsUtil::GetDateTime("date", fallback), fallback) << text;
    }
    // The fields have one digit instead of two. The default of 7 ticks differs from zero, so a
    // zero result could not pass for it.
    PlayerPrefs::SetString("span", "1:2:3");
    EXPECT_EQ(PrefsUtil::GetTimeSpan("span", PrefsUtil::Ticks(7)), PrefsUtil::Ticks(7));
    enum class Weather { Sun, Rain };
    PlayerPrefs::SetString("weather", "Hail");
    EXPECT_EQ(
        PrefsUtil::GetEnum("weather", std::array<const char*, 2>{"Sun", "Rain"}, Weather::Rain),
        Weather::Rain);
    // One error for each unreadable text: four dates, one span and one enum name.
    EXPECT_EQ(log.Count(LogType::Error), 6);
}
