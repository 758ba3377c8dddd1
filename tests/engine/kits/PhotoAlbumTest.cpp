/*
 * Saves pictures to the album through its asynchronous call and checks the reported result, the
 * files on disk and the remembered path. SaveNow turns the callback into a return value, and
 * ReadOnlyFolder sets up a folder that refuses new files, even for root where the file system can
 * do that. The remaining test checks how the album folder is chosen when the desktop names it.
 */
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "engine/kits/PhotoAlbum.h"
#include "tests/engine/kits/KitsFixture.h"

using namespace engine;
using kitstest::KitsTest;

namespace {

// Returns what the callback reported, or nullopt if it never ran, so that a lost callback differs
// from a failed save. The callback writes to a local by reference, which is why the wait comes
// before the return.
std::optional<bool> SaveNow(const std::string& path) {
    std::optional<bool> saved;
    PhotoAlbum::SaveImage(path, [&saved](bool success) { saved = success; });
    EXPECT_TRUE(KitsSystem::WaitIdle(30.0));
    return saved;
}

// Makes a folder read-only for its lifetime. Root writes through permission bits, so the
// folder is also marked immutable where the file system allows it.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const std::filesystem::path& folder) : folder_(folder) {
        std::filesystem::create_directories(folder_);
        chmod(folder_.c_str(), 0555);
        // Being able to write despite mode 0555 means the permission bits do not bind this user,
        // so the stronger flag is tried.
        if (access(folder_.c_str(), W_OK) == 0) {
            immutable_ = SetFlag(FS_IMMUTABLE_FL, true);
        }
    }
    ~ReadOnlyFolder() {
        // The flag has to go first: an immutable folder refuses the chmod, and its contents could
        // not be removed afterwards.
        if (immutable_) {
            SetFlag(FS_IMMUTABLE_FL, false);
        }
        chmod(folder_.c_str(), 0755);
    }
    // A copy would undo the protection when it is destroyed, while the original still relies on
    // it.
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // Whether a file can really not be made in it.
    bool holds() const {
        // Tries it out instead of trusting the mode bits or the flag. The probe file is removed at
        // once so that later listings of the folder do not show it.
        std::filesystem::path probe = folder_ / ".probe";
        int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd < 0) {
            return true;
        }
        close(fd);
        unlink(probe.c_str());
        return false;
    }

private:
    bool SetFlag(int flag, bool on) const {
        int fd = open(folder_.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0) {
            return false;
        }
        int flags = 0;
        // Reads the present flags and changes one bit, so the folder's other attributes survive.
        // If the read fails, nothing is written back.
        bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? (flags | flag) : (flags & ~flag);
        done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        close(fd);
        return done;
    }

    std::filesystem::path folder_;
    // True only if the constructor managed to set the flag, so the destructor clears nothing it
    // did not set.
    bool immutable_ = false;
};

}  // namespace

TEST_F(KitsTest, AlbumSavesACompleteCopyUnderTheAppsFolder) {
    auto picture = kitstest::Pattern(200000, 7);
    kitstest::WriteFile(data.path() / "shot.png", picture);
    std::filesystem::path album = data.path() / "Pictures" / "Blockbox";
    EXPECT_EQ(PhotoAlbum::ResolveAlbumFolder(), album.string());

    EXPECT_EQ(SaveNow((data.path() / "shot.png").string()), std::optional<bool>(true));
    EXPECT_EQ(kitstest::ReadFile(album / "shot.png"), picture);
    EXPECT_EQ(PhotoAlbum::lastSavedPath(), (album / "shot.png").string());
    // Saving the same name again must keep the first file and put a number before the extension of
    // the second.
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
    // A missing source must also be reported through the callback, as false and not as silence.
    EXPECT_EQ(SaveNow((data.path() / "missing.png").string()), std::optional<bool>(false));
}

TEST_F(KitsTest, AlbumSaveIntoAReadOnlyFolderReportsFailureAndLeavesNothing) {
    kitstest::WriteFile(data.path() / "shot.png", kitstest::Pattern(200000));
    std::filesystem::path album = PhotoAlbum::ResolveAlbumFolder();
    // The folder exists before the save starts, so the failure has to come from writing into it,
    // not from creating it.
    ReadOnlyFolder readOnly(album);
    if (!readOnly.holds()) {
        GTEST_SKIP() << "this file system lets the test user write into read-only folders";
    }
    // The last path is static and may hold a value from an earlier test, so it is compared with
    // its earlier value and not with "".
    std::string savedBefore = PhotoAlbum::lastSavedPath();
    EXPECT_EQ(SaveNow((data.path() / "shot.png").string()), std::optional<bool>(false));
    EXPECT_TRUE(log.Contains(LogType::Warning, "Saving to the album failed"));
    EXPECT_TRUE(kitstest::FileNames(album).empty());
    EXPECT_EQ(PhotoAlbum::lastSavedPath(), savedBefore);
}

TEST_F(KitsTest, AlbumFollowsTheDesktopsPicturesFolder) {
    kitstest::ScopedEnv noOverride("BLOCKBOX_PICTURES_DIR", std::nullopt);
    FakeProgram("xdg-user-dir", "echo '" + (data.path() / "Bilder").string() + "'");
    EXPECT_EQ(PhotoAlbum::ResolveAlbumFolder(), (data.path() / "Bilder" / "Blockbox").string());
    auto args = ArgsOf(data.path() / "bin" / "xdg-user-dir");
    ASSERT_TRUE(args);
    EXPECT_EQ(*args, std::vector<std::string>{"PICTURES"});
}
