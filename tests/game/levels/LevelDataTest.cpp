// The three forms of a level: piece lines, level JSON and the line-based level text, and
// the slot record in the settings.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "game/foundation/SettingsKeys.h"
#include "game/levels/LevelJson.h"
#include "game/levels/LevelRecord.h"
#include "game/levels/PieceRecord.h"
#include "game/levels/StarterLevelText.h"
#include "tests/support/TestSupport.h"

namespace {

using blockbox::LevelDataError;
using blockbox::LevelJson;
using blockbox::LevelRecord;
using blockbox::PieceRecord;
using blockbox::StarterLevelText;
using K = blockbox::SettingsKeys;
using engine::PlayerPrefs;
using engine::Vector2;
using engine::Vector3;

// Compares the stored bytes rather than the values, because == calls -0 and 0 equal and would let
// a lost sign pass.
bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof(float)) == 0;
}

// Awkward floats: shortest forms, exponents, a negative zero, the largest float.
LevelRecord AwkwardRecord() {
    // The first row carries the hard numbers: 1e7 and -1e-30 have large and small exponents, while
    // 1/3 and 359.99997 need enough digits to come back as the same float.
    LevelRecord r;
    r.Append({0.1f, -0.0f, 1e-5f}, {0.0848f, 0.718f}, 2, 0, {359.99997f, 90.0f, 1e7f},
             {1.0f / 3.0f, -2.5f, 0.0f}, {std::numeric_limits<float>::max(), 7.0f, -1e-30f}, 1);
    r.Append({-4.75f, 12.0f, 0.5f}, {0.96f, 0.17f}, 100, 0, {}, {}, {}, 0);
    r.Append({1.5f, 2.5f, -3.5f}, {0.25f, 0.5f}, 26, 5, {270.0f, 180.0f, 0.0f}, {}, {}, 0);
    // The count is a field of its own beside the columns, set by hand here to match the three
    // appended rows.
    r.count = 3;
    return r;
}

// Compares the columns row by row; the count, the camera size and the other single numbers are
// left to the caller. The row totals are asserted first, and a failed assert returns from this
// helper but not from the calling test, so the loop is not entered with columns of different
// length.
void ExpectSameBits(const LevelRecord& a, const LevelRecord& b) {
    ASSERT_EQ(a.Rows(), b.Rows());
    auto same3 = [](const Vector3& x, const Vector3& y) {
        return SameBits(x.x, y.x) && SameBits(x.y, y.y) && SameBits(x.z, y.z);
    };
    for (std::size_t i = 0; i < static_cast<std::size_t>(a.Rows()); ++i) {
        EXPECT_TRUE(same3(a.positions[i], b.positions[i])) << "row " << i;
        EXPECT_TRUE(same3(a.rotations[i], b.rotations[i])) << "row " << i;
        EXPECT_TRUE(same3(a.partVectorsA[i], b.partVectorsA[i])) << "row " << i;
        EXPECT_TRUE(same3(a.partVectorsB[i], b.partVectorsB[i])) << "row " << i;
        EXPECT_TRUE(SameBits(a.paletteTexels[i].x, b.paletteTexels[i].x) &&
                    SameBits(a.paletteTexels[i].y, b.paletteTexels[i].y))
            << "row " << i;
        EXPECT_EQ(a.kinds[i], b.kinds[i]);
        EXPECT_EQ(a.faceCells[i], b.faceCells[i]);
        EXPECT_EQ(a.partValues[i], b.partValues[i]);
    }
}

TEST(PieceRecordTest, ALineHoldsEighteenFieldsAndReadsBackBitForBit) {
    const LevelRecord r = AwkwardRecord();
    // The eighteen fields are the name, three for the position, two for the palette texel, the
    // kind, the face cell, three for the rotation, three for each part vector and one part value:
    // 1 + 3 + 2 + 1 + 1 + 3 + 3 + 3 + 1.
    const std::string line = PieceRecord::Format(r, 0, "BlockTrio");
    EXPECT_EQ(PieceRecord::Split(line).size(), 18u);
    EXPECT_EQ(line.substr(0, 10), "BlockTrio;");
    // Invariant culture: a decimal point, exponents as the round-trip form writes them.
    EXPECT_NE(line.find(";0.1;-0;1E-05;"), std::string::npos) << line;

    LevelRecord back;
    // The name is an argument of Format and has no column in the comparison below. An empty one
    // still leaves its field in front, so the other seventeen keep their places.
    for (int i = 0; i < 3; ++i) {
        PieceRecord::AppendTo(PieceRecord::Format(r, i, ""), back);
    }
    ExpectSameBits(r, back);
}

TEST(PieceRecordTest, ABadLineIsRefusedAndLeavesTheColumnsAlone) {
    // The columns run in parallel, one entry per piece in each. A line that failed halfway after
    // pushing some values would shift later pieces against each other, so a refused line must add
    // nothing.
    const std::string good = "Block;0;0.5;0;0.1;0.2;0;3;0;90;0;0;0;0;0;0;0;0";
    struct Case {
        const char* name;
        std::string line;
    };
    // Cutting at the last semicolon drops one field. The last three cases keep all eighteen, so
    // there it is the value that is refused and not the field count.
    const Case cases[] = {
        {"seventeen fields", good.substr(0, good.rfind(';'))},
        {"empty line", ""},
        {"a word for a float", "Block;x;0.5;0;0.1;0.2;0;3;0;90;0;0;0;0;0;0;0;0"},
        {"a fraction for the kind", "Block;0;0.5;0;0.1;0.2;1.5;3;0;90;0;0;0;0;0;0;0;0"},
        {"a grouped number", "Block;1,000;0.5;0;0.1;0.2;0;3;0;90;0;0;0;0;0;0;0;0"},
    };
    for (const Case& c : cases) {
        LevelRecord record;
        // A good row goes in first, so the checks also show that a refused line does not disturb
        // what was already there.
        PieceRecord::AppendTo(good, record);
        EXPECT_THROW(PieceRecord::AppendTo(c.line, record), LevelDataError) << c.name;
        EXPECT_EQ(record.Rows(), 1) << c.name;
        // Checked beside Rows() because the position comes early in the line: pushed before a
        // later field failed, it would show up here as a second entry.
        EXPECT_EQ(record.positions.size(), 1u) << c.name;
    }
    LevelRecord record;
    PieceRecord::AppendTo(good, record);
    // Counted from zero, field 7 is the face cell and fields 8 to 10 are the rotation: 3, then 0,
    // 90, 0.
    EXPECT_EQ(record.faceCells[0], 3);
    EXPECT_EQ(record.rotations[0], Vector3(0, 90, 0));
}

TEST(LevelJsonTest, PiecesComeInKeyOrderAndInfoNumbersReadAsFloats) {
    // The keys stand in the text as 3, 1, 2 and each piece has its key as its x, so the rows show
    // which order was used. The info mixes whole and fractional numbers, an extra author entry and
    // a quoted infoValue, which must still read as the integer 4.
    const std::string text =
        R"({"pieces": {"3": "c;3;0;0;0.96;0.17;9;0;0;0;0;0;0;0;0;0;0;0",)"
        R"( "1": ";1;0;0;0.5;0.5;0;2;0;0;0;0;0;0;0;0;0;0",)"
        R"( "2": "b;2;0;0;0.5;0.5;1;0;0;0;0;0;0;0;0;0;0;0"},)"
        R"( "info": {"cameraSize": 6, "controllerValue": 22.5, "markerHeight": 25,)"
        R"( "author": "Sam", "infoValue": "4"}})";
    const LevelRecord r = LevelJson::Read(text);
    EXPECT_EQ(r.count, 3);
    EXPECT_EQ(r.positions[0].x, 1.0f);
    EXPECT_EQ(r.positions[1].x, 2.0f);
    EXPECT_EQ(r.positions[2].x, 3.0f);
    EXPECT_EQ(r.kinds[2], 9);
    EXPECT_EQ(r.faceCells[0], 2);
    EXPECT_EQ(r.cameraSize, 6.0f);
    EXPECT_EQ(r.controllerValue, 22.5f);
    EXPECT_EQ(r.markerHeight, 25.0f);
    EXPECT_EQ(r.infoValue, 4);
}

TEST(LevelJsonTest, TextsThatAreNotLevelJsonAreRefused) {
    const char* info = R"("info": {"cameraSize": 6, "controllerValue": 20, "markerHeight": 25})";
    const std::string piece = R"("a;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0")";
    // In order: an array at the top, no JSON, no pieces, no info, a gap in the keys (1, then 3), a
    // piece that is a number and a piece with three fields. The info block is the same wherever it
    // appears, so the pieces decide the later cases.
    const std::string cases[] = {
        "[1, 2]",
        "not json",
        std::string("{") + info + "}",
        R"({"pieces": {}})",
        std::string("{") + info + R"(, "pieces": {"1": )" + piece + R"(, "3": )" + piece + "}}",
        std::string("{") + info + R"(, "pieces": {"1": 5}})",
        std::string("{") + info + R"(, "pieces": {"1": "a;0;0"}})",
    };
    for (const std::string& text : cases) {
        EXPECT_THROW(LevelJson::Read(text), LevelDataError) << text;
    }
}

TEST(LevelJsonTest, WrittenJsonReadsBackToTheSameLevel) {
    LevelRecord r = AwkwardRecord();
    r.cameraSize = 5.5f;
    r.controllerValue = 20.0f;
    r.markerHeight = 26.0f;
    const LevelRecord back = LevelJson::Read(LevelJson::Write(r));
    ExpectSameBits(r, back);
    // ExpectSameBits looks at columns alone, so the single numbers are compared here.
    EXPECT_EQ(back.count, 3);
    EXPECT_EQ(back.cameraSize, 5.5f);
    EXPECT_EQ(back.markerHeight, 26.0f);
}

TEST(StarterLevelTextTest, TheHeaderSkipsItsLabelsAndPiecesFollow) {
    // Line 1 field 1 from character 7, line 2 field 2 from 5, line 3 field 1 from 5, line 4
    // field 1 from 7.
    const std::string text =
        "Marker;height=12.5;ignored\n"
        "Camera;Controller;zoom=30\n"
        "Camera;size=6.5\n"
        "Level;number=3\n"
        "Block;0;0.5;0;0.1;0.2;0;4;0;0;0;0;0;0;0;0;0;0\r\n"
        "BlockBase;1;0.25;0;0.3;0.4;27;0;0;45;0;0;0;0;0;0;0;0\n";
    const LevelRecord r = StarterLevelText::Read(text);
    EXPECT_EQ(r.markerHeight, 12.5f);
    EXPECT_EQ(r.controllerValue, 30.0f);
    EXPECT_EQ(r.cameraSize, 6.5f);
    EXPECT_EQ(r.infoValue, 3);
    ASSERT_EQ(r.count, 2);
    EXPECT_EQ(r.faceCells[0], 4);
    EXPECT_EQ(r.kinds[1], 27);
    EXPECT_EQ(r.rotations[1], Vector3(0, 45, 0));

    // Written text reads back to the same level.
    const LevelRecord back = StarterLevelText::Read(StarterLevelText::Write(r));
    // The piece names are not part of this comparison.
    ExpectSameBits(r, back);
    EXPECT_EQ(back.markerHeight, 12.5f);
    EXPECT_EQ(back.infoValue, 3);

    // Without piece lines: an empty level.
    EXPECT_EQ(StarterLevelText::Read(text.substr(0, text.find("Block"))).count, 0);
}

TEST(StarterLevelTextTest, ABrokenHeaderOrPieceLineIsRefused) {
    const std::string cases[] = {
        "Marker;height=12.5\nCamera;Controller;zoom=30\nCamera;size=6.5\n",
        "Marker\nCamera;Controller;zoom=30\nCamera;size=6.5\nLevel;number=3\n",
        "Marker;height=x\nCamera;Controller;zoom=30\nCamera;size=6.5\nLevel;number=3\n",
        "Marker;height=1\nCamera;Controller;zoom=30\nCamera;size=6.5\nLevel;number=3\nBlock;0\n",
    };
    for (const std::string& text : cases) {
        EXPECT_THROW(StarterLevelText::Read(text), LevelDataError) << text;
    }
}

class LevelRecordTest : public ::testing::Test {
protected:
    // GoogleTest calls this before it destroys the fixture, so the settings are closed while their
    // temporary directory still exists.
    void TearDown() override { PlayerPrefs::Close(); }
    testsupport::TempDataDir dataDir;
};

TEST_F(LevelRecordTest, ASlotKeyIsTheSlotNumberThenTheSuffix) {
    // Negative slot numbers are valid and keep their minus sign in the key.
    EXPECT_EQ(LevelRecord::Key(-1, K::slotCountKey), std::string("-1") + K::slotCountKey);
    EXPECT_EQ(LevelRecord::Key(12, K::slotCountKey), std::string("12") + K::slotCountKey);
}

TEST_F(LevelRecordTest, ARecordRoundTripsThroughTheSettingsByteForByte) {
    LevelRecord r = AwkwardRecord();
    r.infoValue = 2;
    r.cameraSize = 4.5f;
    r.controllerValue = 21.0f;
    r.markerHeight = 25.0f;
    ASSERT_TRUE(r.WriteLevel(7));
    // Taken after the first write as the reference for the second one below.
    const std::string positions = PlayerPrefs::GetString(LevelRecord::Key(7, K::slotPositionsKey));
    const LevelRecord back = LevelRecord::Read(7);
    EXPECT_EQ(back, r);
    // Adds what == on floats cannot tell: whether the negative zero kept its sign.
    ExpectSameBits(r, back);
    // Written again, every column image is the same text.
    back.WriteLevel(7);
    EXPECT_EQ(PlayerPrefs::GetString(LevelRecord::Key(7, K::slotPositionsKey)), positions);
}

TEST_F(LevelRecordTest, AnEmptySaveKeepsTheOldColumnsAndReadsEmpty) {
    LevelRecord r = AwkwardRecord();
    r.WriteColumns(4);
    const std::string kinds = PlayerPrefs::GetString(LevelRecord::Key(4, K::slotKindsKey));
    LevelRecord empty;
    // With no rows, the column texts of the earlier save stay in the settings and the count alone
    // becomes 0. A reader therefore has to go by the count, or the three old pieces would come
    // back.
    empty.WriteColumns(4);
    EXPECT_EQ(PlayerPrefs::GetString(LevelRecord::Key(4, K::slotKindsKey)), kinds);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(PlayerPrefs::GetInt(LevelRecord::Key(4, K::slotCountKey), -1), 0);
    const LevelRecord back = LevelRecord::Read(4);
    EXPECT_EQ(back.count, 0);
    EXPECT_EQ(back.Rows(), 0);
    // A never-written slot reads as an empty board with zero floats.
    const LevelRecord never = LevelRecord::Read(30);
    EXPECT_EQ(never.count, 0);
    EXPECT_EQ(never.cameraSize, 0.0f);
}

}  // namespace
