// The level files shipped under assets/Levels read to the levels they hold.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Resources.h"
#include "game/levels/LevelJson.h"
#include "game/levels/LevelNames.h"
#include "game/levels/PieceRecord.h"
#include "game/levels/StarterLevelText.h"

namespace {

using blockbox::LevelJson;
using blockbox::LevelRecord;
using blockbox::StarterLevelText;
using L = blockbox::LevelNames;

// A missing asset marks the test as failed but still returns an empty text, so the caller goes on
// without touching a null asset.
std::string Text(const std::string& path) {
    auto asset = engine::Resources::Load<engine::TextAsset>(path);
    EXPECT_TRUE(asset) << path;
    return asset ? asset->text() : std::string();
}

TEST(ShippedLevelsTest, TheSevenStarterLevelsRead) {
    // Piece counts in level order. Levels are numbered from 1, so level 6 is checked against
    // pieces[5], which is 31. A changed level file needs its number changed here too.
    const int pieces[] = {19, 22, 23, 19, 14, 31, 13};
    for (int n = 1; n <= 7; ++n) {
        const LevelRecord r =
            StarterLevelText::Read(Text(L::starterLevelFolder + std::to_string(n)));
        EXPECT_EQ(r.count, pieces[n - 1]) << "starter " << n;
        EXPECT_GE(r.cameraSize, 2.0f) << "starter " << n;
        EXPECT_EQ(r.markerHeight, 25.0f) << "starter " << n;
        // A kind whose name is empty fails, so each number stored in a level must map to a named
        // piece.
        for (int kind : r.kinds) {
            EXPECT_TRUE(blockbox::PieceRecord::NameOfKind(kind)[0] != '\0') << kind;
        }
    }
}

TEST(ShippedLevelsTest, TheTutorialLevelHoldsTheBlocksTheHandBuildsOn) {
    const LevelRecord tutorial = LevelJson::Read(Text(L::tutorialLevelPath));
    // Asserted rather than expected, because the loop below indexes kinds up to 8 and would read
    // past the end of a shorter level.
    ASSERT_EQ(tutorial.count, 9);
    // The hand touches faces of pieces 2, 4, 7 and 8; they are start-piece blocks.
    for (int index : {2, 4, 7, 8}) {
        EXPECT_EQ(tutorial.kinds[static_cast<std::size_t>(index)], 0) << index;
    }
    const LevelRecord first = LevelJson::Read(Text(L::firstLevelPath));
    EXPECT_EQ(first.count, 19);
    EXPECT_EQ(LevelJson::Read(Text(std::string(L::namedLevelFolder) + "Castle")).count, 22);
    EXPECT_EQ(LevelJson::Read(Text(std::string(L::namedLevelFolder) + "SpaceTrip")).count, 10);
}

TEST(ShippedLevelsTest, TheTemplateWorldHoldsStartAndBasePiecesOnly) {
    const LevelRecord world = StarterLevelText::Read(Text(L::templateWorldPath));
    EXPECT_EQ(world.count, 14);
    // The set folds the 14 pieces into their distinct kinds. Equality demands that both 0 and 27
    // occur and that no third kind does.
    EXPECT_EQ(std::set<int>(world.kinds.begin(), world.kinds.end()), (std::set<int>{0, 27}));
}

}  // namespace
