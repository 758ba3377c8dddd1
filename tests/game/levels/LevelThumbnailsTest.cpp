// A slot's thumbnail inside the settings: stored as Base64 PNG under its own key, read back
// pixel for pixel; a slot without one, or with a broken entry, gives none.
#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Texture2D.h"
#include "game/levels/LevelNames.h"
#include "game/levels/LevelThumbnails.h"
#include "tests/support/TestSupport.h"

namespace {

using blockbox::LevelThumbnails;
using namespace engine;

class LevelThumbnailsTest : public ::testing::Test {
protected:
    // Closes the settings before dataDir is removed, since members are destroyed after TearDown().
    void TearDown() override { PlayerPrefs::Close(); }
    testsupport::TempDataDir dataDir;
    testsupport::LogCapture log;
};

TEST_F(LevelThumbnailsTest, AThumbnailReadsBackPixelForPixel) {
    auto texture = New<Texture2D>(4, 3, TextureFormat::RGB24, false);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            // Red follows x and green follows y, so each of the twelve pixels differs. A flipped
            // or transposed picture would fail the comparison at (3, 2) or (1, 0).
            texture->SetPixel(x, y, Color(x / 4.0f, y / 3.0f, 0.5f, 1.0f));
        }
    }
    texture->Apply();
    // Slot -1 is a valid slot here, and its key simply begins with "-1".
    ASSERT_TRUE(LevelThumbnails::Store(-1, *texture));
    EXPECT_EQ(LevelThumbnails::Key(-1), std::string("-1") + blockbox::LevelNames::thumbnailSuffix);
    EXPECT_FALSE(PlayerPrefs::GetString(LevelThumbnails::Key(-1)).empty());
    Ref<Texture2D> back = LevelThumbnails::Load(-1);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->width(), 4);
    ASSERT_EQ(back->height(), 3);
    // Compared as 8-bit colours, because a PNG made from RGB24 keeps bytes and not the original
    // floats such as 2/3.
    EXPECT_EQ(Color32(back->GetPixel(3, 2)), Color32(texture->GetPixel(3, 2)));
    EXPECT_EQ(Color32(back->GetPixel(1, 0)), Color32(texture->GetPixel(1, 0)));
}

TEST_F(LevelThumbnailsTest, AMissingOrBrokenEntryGivesNone) {
    // A missing entry is normal and logged as plain information; an entry that cannot be decoded
    // is logged as an error. Callers get a null reference in both cases.
    EXPECT_FALSE(LevelThumbnails::Load(5));
    EXPECT_TRUE(log.Contains(LogType::Log, "slot 5 has no thumbnail"));
    PlayerPrefs::SetString(LevelThumbnails::Key(6), "not*base64");
    EXPECT_FALSE(LevelThumbnails::Load(6));
    EXPECT_TRUE(log.Contains(LogType::Error, "slot 6"));
}

TEST_F(LevelThumbnailsTest, TheCaptureTakesTheMiddleHalfOfTheScreen) {
    const LevelThumbnails::CaptureRect r = LevelThumbnails::CaptureRectFor(1024, 768);
    // A quarter of each side is left as margin: 1024 / 4 = 256 and 768 / 4 = 192, with half of
    // each side captured between the margins.
    EXPECT_EQ(r.x, 256);
    EXPECT_EQ(r.y, 192);
    EXPECT_EQ(r.width, 512);
    EXPECT_EQ(r.height, 384);
}

}  // namespace
