/*
 * These tests write small PNG files and byte lists, pass them to ImageUtil and SavedPictureLoader,
 * and check the sprites that come back. A successful thumbnail load also leaves its sprite in the
 * static ImageUtil::lastSprite, which failed loads must not touch, so the fixture clears it around
 * each test. The text helpers need no files and run without the fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Texture2D.h"
#include "game/foundation/FoundationMediaNames.h"
#include "game/foundation/ImageUtil.h"
#include "game/foundation/SavedPictureLoader.h"
#include "tests/support/TestSupport.h"

using namespace engine;
using blockbox::FoundationMediaNames;
using blockbox::ImageUtil;
using blockbox::SavedPictureLoader;

namespace {

// Writes a width by height gradient and creates the folder first, since an ofstream does not
// create missing directories. The size is the part the tests check, so each picture gets its own.
void WritePng(const std::filesystem::path& file, int width, int height) {
    auto texture = New<Texture2D>(width, height, TextureFormat::RGBA32, false);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            texture->SetPixel(x, y, Color(x / float(width), y / float(height), 0.5f, 1.0f));
        }
    }
    std::filesystem::create_directories(file.parent_path());
    auto bytes = texture->EncodeToPNG();
    // The stream is a temporary that closes at the end of this statement, so the whole file is on
    // disk before a loader opens it.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

class ImageUtilTest : public ::testing::Test {
protected:
    void SetUp() override { ImageUtil::lastSprite = nullptr; }
    void TearDown() override {
        ImageUtil::lastSprite = nullptr;
        // TearDown runs before the fixture's members are destroyed, so the preferences are closed
        // while dataDir still exists.
        PlayerPrefs::Close();
    }
    testsupport::TempDataDir dataDir;
    testsupport::LogCapture log;
};

}  // namespace

TEST_F(ImageUtilTest, TextureToSpriteCoversTheWholeTexture) {
    auto texture = New<Texture2D>(30, 20);
    Ref<Sprite> sprite = ImageUtil::TextureToSprite(texture);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture(), texture);
    EXPECT_EQ(sprite->rect(), Rect(0, 0, 30, 20));
    EXPECT_EQ(sprite->normalizedPivot(), Vector2(0.5f, 0.5f));
    EXPECT_FALSE(ImageUtil::TextureToSprite(nullptr));
}

TEST_F(ImageUtilTest, ThumbnailsLoadFromFilesAndMissingOnesLeaveTheLastSprite) {
    const std::string stem = (dataDir.path() / "thumb7").string();
    // The loader is given the stem and adds the extension itself, so only the file name carries it
    // here.
    WritePng(stem + FoundationMediaNames::thumbnailExtension, 12, 9);
    Ref<Sprite> sprite = ImageUtil::LoadThumbnailSprite(stem);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture()->width(), 12) << "loading takes the image's size";
    EXPECT_EQ(sprite->texture()->height(), 9);
    EXPECT_FALSE(sprite->texture()->mipChain());
    EXPECT_EQ(ImageUtil::lastSprite, sprite);

    EXPECT_FALSE(ImageUtil::LoadThumbnailSprite((dataDir.path() / "missing").string()));
    // A picture does exist at this stem, but under the thumbnail extension, so the null result
    // shows that the two loaders do not share files.
    EXPECT_FALSE(ImageUtil::LoadFixedSprite(stem)) << "the fixed loader wants the other extension";
    EXPECT_EQ(ImageUtil::lastSprite, sprite);

    // Bytes that are no image: null, logged, lastSprite kept.
    EXPECT_FALSE(ImageUtil::SpriteFromBytes({1, 2, 3, 4}));
    EXPECT_FALSE(ImageUtil::SpriteFromBytes({}));
    EXPECT_EQ(ImageUtil::lastSprite, sprite);
    EXPECT_GT(log.Count(LogType::Warning) + log.Count(LogType::Error), 0);
}

TEST(ImageUtilText, MaskPatternAndDigits) {
    struct MaskCase {
        const char* text;
        const char* mask;
    };
    // One star stands for one UTF-16 unit, not one byte: the five bytes of the accented text give
    // three stars, and the single four-byte character gives two, as it needs a surrogate pair.
    for (MaskCase c : {MaskCase{"abc", "***"}, MaskCase{"", ""},
                       MaskCase{"\xC3\xA9t\xC3\xA9", "***"}, MaskCase{"\xF0\x9F\x98\x80", "**"}}) {
        EXPECT_EQ(ImageUtil::MaskText(c.text), c.mask) << c.text;
    }
    struct PatternCase {
        const char* text;
        bool matches;
    };
    // The address may stand anywhere in the text, as the second case shows, but its domain needs a
    // dot: "a@b" does not match.
    for (PatternCase c :
         {PatternCase{"parent@example.com", true}, PatternCase{"mail me: a@b.co", true},
          PatternCase{"not an address", false}, PatternCase{"a@b", false},
          PatternCase{"", false}}) {
        EXPECT_EQ(ImageUtil::MatchesPattern(c.text), c.matches) << c.text;
    }
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        int number = ImageUtil::RandomSixDigits();
        EXPECT_GE(number, 100000);
        EXPECT_LE(number, 999998);
        seen.insert(number);
    }
    // 200 draws from 899,999 possible values hardly ever repeat, so a bound of 150 leaves ample
    // room for chance.
    EXPECT_GT(seen.size(), 150u) << "freshly seeded each time, not one fixed number";
}

TEST_F(ImageUtilTest, TheLatestModelPictureIsTheOneOfTheSavedCount) {
    EXPECT_FALSE(SavedPictureLoader::LoadLatestPicture()) << "no models saved";
    const auto folder = std::filesystem::path(Application::persistentDataPath() +
                                              FoundationMediaNames::modelPictureFolder);
    WritePng(folder / (std::string("2") + FoundationMediaNames::modelPictureExtension), 8, 6);
    WritePng(folder / (std::string("3") + FoundationMediaNames::modelPictureExtension), 5, 4);
    // The count names the file. With 2 the 8 by 6 picture is loaded although a picture 3 exists,
    // so neither the highest number nor the newest file decides.
    PlayerPrefs::SetInt(FoundationMediaNames::savedModelCountKey, 2);
    Ref<Sprite> picture = SavedPictureLoader::LoadLatestPicture();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->rect(), Rect(0, 0, 8, 6));
    // No picture 4 was written, and the loader returns null instead of falling back to 3 or 2.
    PlayerPrefs::SetInt(FoundationMediaNames::savedModelCountKey, 4);
    EXPECT_FALSE(SavedPictureLoader::LoadLatestPicture());
}
