// A downloaded gallery level is checked before it becomes the gallery slot; a bad one
// writes nothing at all.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/foundation/PrefsStore.h"
#include "game/foundation/SettingsKeys.h"
#include "game/levels/GalleryLevelImport.h"
#include "game/levels/LevelJson.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace engine;
using namespace blockbox;
using K = SettingsKeys;

// The values double as targets for the bad cases: kind 6 and the angle 90 appear in the written
// text as ;6; and ;90;, which Replaced looks for.
LevelRecord TwoPieces() {
    LevelRecord record;
    record.Append(Vector3(0, 0, 0), Vector2(0.1f, 0.2f), 0, 1, Vector3(0, 90, 0), Vector3(),
                  Vector3(), 0);
    record.Append(Vector3(0, 1, 0), Vector2(0.3f, 0.4f), 6, 2, Vector3(), Vector3(1, 2, 3),
                  Vector3(), 1);
    // Stated separately from the columns and matching the two appended pieces.
    record.count = 2;
    record.cameraSize = 6;
    record.controllerValue = 30;
    record.markerHeight = 25;
    return record;
}

// Changes the first match only. A pattern that is not found fails the test by name, so a change in
// the written format cannot pass for a refused level.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

class GalleryLevelImportTest : public ::testing::Test {
protected:
    void SetUp() override {
        Player::ResetWorld();
        PlayerPrefs::DeleteAll();
        // Slot 9 is a marker: a successful import moves the current slot to -2, while a refused
        // one has to leave the 9 in place.
        PlayerPrefs::SetInt(K::currentSlotKey, 9);
    }
    testsupport::TempDataDir data_;
};

TEST_F(GalleryLevelImportTest, AGoodLevelBecomesTheGallerySlot) {
    ASSERT_TRUE(GalleryLevelImport::Import(LevelJson::Write(TwoPieces())));
    EXPECT_EQ(PlayerPrefs::GetInt(K::currentSlotKey), -2);
    EXPECT_TRUE(PrefsStore::GetBool(K::SlotKey(-2, K::slotDoneKey)));
    // The record is read back from the saved slot, so this checks what was stored and not what was
    // parsed.
    LevelRecord read = LevelRecord::Read(-2);
    EXPECT_EQ(read.count, 2);
    EXPECT_EQ(read.kinds, (std::vector<int>{0, 6}));
}

TEST_F(GalleryLevelImportTest, AnEmptyLevelWritesEmptyColumns) {
    // Two pieces are imported first, because on cleared preferences the kinds column would be
    // empty even if the second import wrote nothing.
    ASSERT_TRUE(GalleryLevelImport::Import(LevelJson::Write(TwoPieces())));
    LevelRecord empty = TwoPieces();
    // Columns and count are both emptied so that they agree with each other.
    empty.Clear();
    empty.count = 0;
    ASSERT_TRUE(GalleryLevelImport::Import(LevelJson::Write(empty)));
    EXPECT_EQ(PlayerPrefs::GetInt(K::SlotKey(-2, K::slotCountKey)), 0);
    EXPECT_TRUE(PrefsStore::GetIntArray(K::SlotKey(-2, K::slotKindsKey)).empty())
        << "the earlier level's pieces are gone";
}

struct BadCase {
    // The name labels the case in the test output; spoil receives a valid text and returns the bad
    // one, and may ignore its input.
    std::string name;
    std::function<std::string(const std::string&)> spoil;
};

class BadGalleryLevelTest : public GalleryLevelImportTest,
                            public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadGalleryLevelTest, IsRefusedAndWritesNothing) {
    // The valid text is written before the capture starts, so the one expected error can only come
    // from spoiling and importing it.
    std::string good = LevelJson::Write(TwoPieces());
    testsupport::LogCapture log;
    EXPECT_FALSE(GalleryLevelImport::Import(GetParam().spoil(good)));
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(K::currentSlotKey), 9);
    // Presence is checked rather than value, since a missing number and a stored 0 could look
    // alike. Any of these keys would betray a write made before the checks were finished.
    EXPECT_FALSE(PlayerPrefs::HasKey(K::SlotKey(-2, K::slotDoneKey)));
    EXPECT_FALSE(PlayerPrefs::HasKey(K::SlotKey(-2, K::slotCountKey)));
    EXPECT_FALSE(PlayerPrefs::HasKey(K::SlotKey(-2, K::slotInfoKey)));
}

// Most texts break a single rule of an otherwise valid level. 1e30 is a finite number that fits in
// a float, so refusing it takes a limit on size and not merely a test for infinity and NaN.
INSTANTIATE_TEST_SUITE_P(
    Texts, BadGalleryLevelTest,
    ::testing::Values(
        BadCase{"not json", [](const std::string&) { return std::string("<html>"); }},
        BadCase{"no pieces", [](const std::string&) { return std::string(R"({"info":{}})"); }},
        BadCase{"unknown kind", [](const std::string& t) { return Replaced(t, ";6;", ";77;"); }},
        BadCase{"endless number",
                [](const std::string& t) { return Replaced(t, ";90;", ";Infinity;"); }},
        BadCase{"not a number", [](const std::string& t) { return Replaced(t, ";90;", ";NaN;"); }},
        BadCase{"huge number", [](const std::string& t) { return Replaced(t, ";90;", ";1e30;"); }},
        BadCase{"flag two",
                [](const std::string& t) {
                    // The key pattern is five characters long, so adding 5 starts the second
                    // search at the first character of the value. That search finds the closing
                    // quote, and the character before it, the last of the column, becomes 2.
                    std::size_t end = t.find("\"", t.find("\"2\":\"") + 5);
                    std::string out = t;
                    out[end - 1] = '2';
                    return out;
                }},
        BadCase{"too many pieces",
                [](const std::string&) {
                    LevelRecord many;
                    // The loop includes maxPieces itself and so appends one piece too many. The
                    // count is set to the same number, which leaves the limit as the rule being
                    // broken.
                    for (int i = 0; i <= GalleryLevelImport::maxPieces; ++i) {
                        many.Append(Vector3(), Vector2(), 0, 0, Vector3(), Vector3(), Vector3(), 0);
                    }
                    many.count = GalleryLevelImport::maxPieces + 1;
                    return LevelJson::Write(many);
                }}),
    testsupport::CaseName());

}  // namespace
