// Model save records and keys: byte-for-byte round trips, the saved-model counter's limit,
// corrupt records that are skipped, and thumbnail files written whole or not at all.
#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/voxel/engine/VoxelFrameBytes.h"
#include "game/voxel/maker/MakerNames.h"
#include "game/voxel/maker/ModelSaveData.h"
#include "game/voxel/maker/ModelSaves.h"
#include "tests/game/voxel/maker/MakerFixture.h"
#include "tests/game/voxel/maker/WorkshopRig.h"

using namespace engine;
using namespace blockbox;

namespace {

class ModelSavesTest : public makertest::MakerTest {};

// Leaves every third voxel at its default and varies value and red by index, so a shifted or lost
// cell changes the result. Red wraps at 256: index 37 gives 259, stored as 3.
std::vector<Voxel> Striped(int count) {
    std::vector<Voxel> voxels(count);
    for (int i = 0; i < count; ++i) {
        if (i % 3 != 0) {
            voxels[i] = Voxel(VoxelState::Active, static_cast<std::uint8_t>(i % 256),
                              Color32(static_cast<std::uint8_t>(i * 7), 200, 10, 255));
        }
    }
    return voxels;
}

}  // namespace

TEST_F(ModelSavesTest, ARecordKeepsTheFrameBytesByteForByte) {
    const std::vector<std::uint8_t> bytes = VoxelFrameBytes::Serialise(Striped(8 * 4 * 8), 8, 4, 8);
    ModelSaveData record;
    record.data = bytes;
    const std::string json = record.ToJson();
    // 31 and 139 are the two bytes that open every GZip stream. Searching backwards from position
    // 0 can match only at the start of the text.
    EXPECT_EQ(json.rfind("{\"data\":[31,139,", 0), 0u) << "a GZip stream as numbers";
    EXPECT_EQ(ModelSaveData::FromJson(json).data, bytes);
    EXPECT_EQ(ModelSaveData::FromJson("{ \"data\" : [ ] }").data.empty(), true);

    // Through the settings and back into a frame, and serialised again: the same bytes.
    makertest::WorkshopRig rig = makertest::WorkshopRig::Make(1);
    VoxelFrame& frame = *rig.parts[0]->GetCurrentFrame();
    // 8 * 4 * 8 is 256 voxels, which has to match the size of the rig's frame, as a record of
    // another length is refused on loading.
    frame.Voxels = Striped(8 * 4 * 8);
    const std::vector<std::uint8_t> saved = frame.Serialise();
    ModelSaves::WriteRecord(ModelSaves::PartKey(7, "Lower"), saved);
    // Saving and closing the settings makes the load below read what was stored, and emptying the
    // frame means that its voxels can come only from that record.
    PlayerPrefs::Save();
    PlayerPrefs::Close();
    frame.InitialiseEmpty();
    std::vector<std::uint8_t> read;
    ASSERT_EQ(ModelSaves::LoadRecordInto(ModelSaves::PartKey(7, "Lower"), frame, read),
              ModelSaves::PartLoad::Loaded);
    EXPECT_EQ(read, saved);
    EXPECT_EQ(frame.Serialise(), saved);
    EXPECT_EQ(frame.Voxels, Striped(8 * 4 * 8));
}

TEST_F(ModelSavesTest, KeysJoinPrefixSlotAndPartName) {
    // The slot runs straight into the part name with no separator, so part names must not begin
    // with a digit: slot 1 with "2Upper" would give the same key as slot 12 with "Upper".
    EXPECT_EQ(ModelSaves::PartKey(12, "Upper"), std::string(MakerNames::partKeyPrefix) + "12Upper");
    EXPECT_EQ(ModelSaves::SecondCategoryKey(0, "Lower"),
              std::string(MakerNames::secondCategoryPrefix) + "0Lower");
}

TEST_F(ModelSavesTest, TheCounterStopsAtFiftyOne) {
    const struct {
        int stored;  // -1: never stored
        // Slots count from 1, and 0 means that none is left. A stored 50 still yields 51, the last
        // slot, while 51 and anything above it yield 0.
        int next;
    } cases[] = {{-1, 1}, {0, 1}, {1, 2}, {50, 51}, {51, 0}, {60, 0}};
    for (const auto& c : cases) {
        // Without this the never-stored row could see an old counter.
        PlayerPrefs::DeleteAll();
        if (c.stored >= 0) {
            PlayerPrefs::SetInt(MakerNames::savedModelCountKey, c.stored);
        }
        EXPECT_EQ(ModelSaves::NextSlot(), c.next) << c.stored;
    }
}

TEST_F(ModelSavesTest, ACorruptRecordIsLoggedAndLeavesTheFrameAsItWas) {
    makertest::WorkshopRig rig = makertest::WorkshopRig::Make(1);
    VoxelFrame& frame = *rig.parts[0]->GetCurrentFrame();
    const std::vector<Voxel> before = frame.Voxels;
    ModelSaveData shortRecord;
    // A sound record of 8 * 4 * 7 = 224 voxels, 32 fewer than the frame holds. JSON and GZip both
    // decode, so only the length can give it away.
    shortRecord.data = VoxelFrameBytes::Serialise(Striped(8 * 4 * 7), 8, 4, 7);
    // The rows fail at different stages: some are not a complete record in JSON, one holds 256,
    // which does not fit a byte, one parses but is no GZip stream, and the last unpacks to the
    // wrong size.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"not json", "hello"},
        {"other member", "{\"bytes\":[1,2]}"},
        {"byte past 255", "{\"data\":[31,139,256]}"},
        {"trailing text", "{\"data\":[1]}x"},
        {"cut off", "{\"data\":[31,139,8"},
        {"no gzip", "{\"data\":[1,2,3,4,5,6]}"},
        {"wrong length", shortRecord.ToJson()},
    };
    for (const auto& c : cases) {
        // Cleared for each row, so that a warning from an earlier row cannot satisfy the check.
        log.Clear();
        PlayerPrefs::SetString("Broken", c.text);
        std::vector<std::uint8_t> read;
        EXPECT_EQ(ModelSaves::LoadRecordInto("Broken", frame, read), ModelSaves::PartLoad::Corrupt)
            << c.name;
        EXPECT_TRUE(log.Contains(LogType::Warning, "Broken is skipped")) << c.name;
        EXPECT_EQ(frame.Voxels, before) << c.name;
    }
    std::vector<std::uint8_t> read;
    // An absent key is reported apart from a corrupt one, so callers can tell a part that was
    // never saved from a damaged one.
    EXPECT_EQ(ModelSaves::LoadRecordInto("Missing", frame, read), ModelSaves::PartLoad::Missing);
}

TEST_F(ModelSavesTest, AThumbnailFileIsReplacedWhole) {
    const std::string path = ModelSaves::ThumbnailPath(false, 3);
    EXPECT_EQ(path, Application::persistentDataPath() + MakerNames::thumbnailFolderA + "3" +
                        MakerNames::thumbnailExtension);
    EXPECT_EQ(ModelSaves::ThumbnailPath(true, 0), Application::persistentDataPath() +
                                                      MakerNames::thumbnailFolderB + "0" +
                                                      MakerNames::thumbnailExtension);
    ASSERT_TRUE(ModelSaves::WriteFileAtomically(path, {1, 2, 3}));
    // The second content is shorter than the first, so a byte left over from the old file would
    // show up in the comparison.
    ASSERT_TRUE(ModelSaves::WriteFileAtomically(path, {9, 8}));
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(bytes, (std::vector<char>{9, 8}));
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
}
