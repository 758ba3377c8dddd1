// The settings belong to their data folder: a test's throwaway folder starts with none,
// and what the last test saved stays in the last test's folder.
#include <gtest/gtest.h>

#include <optional>

#include "engine/prefs/PlayerPrefs.h"
#include "tests/support/TestSupport.h"

using namespace engine;

TEST(DataFolderChangeTest, ANewDataFolderStartsWithItsOwnSettings) {
    std::optional<testsupport::TempDataDir> first(std::in_place);
    PlayerPrefs::SetInt("level", 7);
    std::filesystem::path firstFile = first->path() / "prefs.sqlite";
    {
        testsupport::TempDataDir second;
        EXPECT_EQ(PlayerPrefs::GetInt("level", -1), -1) << "the last folder's settings leaked";
        EXPECT_TRUE(std::filesystem::exists(firstFile)) << "left unsaved when the folder changed";
        PlayerPrefs::SetInt("level", 3);
    }
    EXPECT_EQ(PlayerPrefs::GetInt("level", -1), 7) << "the first folder's file, read again";
    first.reset();
    PlayerPrefs::Close();
}
