#include "engine/kits/PhotoAlbum.h"
#include "tests/engine/kits/KitsFixture.h"

using namespace engine;
using kitstest::KitsTest;

namespace {

std::optional<bool> SaveNow(const std::string& path) {
    std::optional<bool> saved;
    PhotoAlbum::SaveImage(path, [&saved](bool success) { saved = success; });
    EXPECT_TRUE(KitsSystem::WaitIdle(30.0));
    return saved;
}

}  // namespace

TEST_F(KitsTest, AlbumSavesACompleteCopyUnderTheAppsFolder) {
    auto picture = kitstest::Pattern(200000, 7);
    kitstest::WriteFile(data.path() / "shot.png", picture);
    std::filesystem::path album = data.path() / "Pictures" / "Blockbox";
    EXPECT_EQ(PhotoAlbum::ResolveAlbumFolder(), album.string());

    EXPECT_EQ(SaveNow((data.path() / "shot.png").string()), std::optional<bool>(true));
    EXPECT_EQ(kitstest::ReadFile(album / "shot.png"), picture);
    EXPECT_EQ(PhotoAlbum::lastSavedPath(), (album / "shot.png").string());
    EXPECT_EQ(SaveNow((data.path() / "shot.png").string()), std::optional<bool>(true));
    EXPECT_EQ(kitstest::FileNames(album), (std::vector<std::string>{"shot (2).png", "shot.png"}));
}

TEST_F(KitsTest, AlbumSaveIntoAFolderThatCannotBeMadeReportsFailure) {
    kitstest::WriteFile(data.path() / "shot.png", kitstest::Pattern(5000));
    // A folder below a regular file cannot be created, not even by root.
    kitstest::WriteFile(data.path() / "not-a-folder", {1});
    kitstest::ScopedEnv pictures("BLOCKBOX_PICTURES_DIR",
                                 (data.path() / "not-a-folder" / "sub").string());
    EXPECT_EQ(SaveNow((data.path() / "shot.png").string()), std::optional<bool>(false));
    EXPECT_TRUE(log.Contains(LogType::Warning, "Saving to the album failed"));
    EXPECT_EQ(SaveNow((data.path() / "missing.png").string()), std::optional<bool>(false));
}

TEST_F(KitsTest, AlbumFollowsTheDesktopsPicturesFolder) {
    kitstest::ScopedEnv noOverride("BLOCKBOX_PICTURES_DIR", std::nullopt);
    FakeProgram("xdg-user-dir", "echo '" + (data.path() / "Bilder").string() + "'");
    EXPECT_EQ(PhotoAlbum::ResolveAlbumFolder(), (data.path() / "Bilder" / "Blockbox").string());
    auto args = ArgsOf(data.path() / "bin" / "xdg-user-dir");
    ASSERT_TRUE(args);
    EXPECT_EQ(*args, std::vector<std::string>{"PICTURES"});
}
