// The sharing screens end to end in the headless blockbox program, against the local web
// service: a starter creation is saved (thumbnail and level file appear, the preview pops
// back to the menu), the level list and the browser's gallery tabs show it and the shared
// levels, the grown-up gate is passed, the replay is filmed and exported, the creation is
// shared, and a shared level is opened from the gallery. The save, the list and the tabs
// run again on a portrait screen. Screenshots go to build/.../e2e/sharing-*.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "service/ShareService.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

class ScopedSetting {
public:
    ScopedSetting(const char* name, const std::string& value) : name_(name) {
        setenv(name, value.c_str(), 1);
    }
    ~ScopedSetting() { unsetenv(name_); }

private:
    const char* name_;
};

TEST(SharingRunTest, SaveGateFilmShareAndOpenFromTheGallery) {
    testsupport::TempDataDir data;
    shareservice::ShareService service(testsupport::SourceDir() + "/assets");
    service.Start();
    ScopedSetting noDesktop("BLOCKBOX_NO_DESKTOP", "1");
    ScopedSetting videos("BLOCKBOX_EXPORT_DIR", (data.path() / "Videos").string());
    ScopedSetting pictures("BLOCKBOX_PICTURES_DIR", (data.path() / "Pictures").string());
    fs::path out = fs::path(testsupport::BinaryDir()) / "e2e";
    fs::create_directories(out);
    auto shot = [&](const char* name) {
        return (out / (std::string("sharing-") + name + ".png")).string();
    };
    std::ofstream script(out / "sharing.txt");
    script << "level install\n"
           << "share server " << service.BaseAddress() << "\n"
           << "level open 2\nwait 120\n"
           << "share save\nwait 52\nscreenshot " << shot("preview") << "\n"
           << "wait 130\nscreenshot " << shot("saved") << "\n"
           << "scene LevelList\nwait 30\nscreenshot " << shot("list")
           << "\n"
           // The browser's tabs sit in a row at the top middle, 140 pixels apart.
           << "scene LevelBrowser\nwait 60\ntap 640 766\nwait 240\nscreenshot " << shot("tab-first")
           << "\ntap 780 766\nwait 240\nscreenshot " << shot("tab-new") << "\n"
           << "level open 2\nwait 120\n"
           << "share record\nwait 10\nscreenshot " << shot("gate")
           << "\n"
           // The gate asks for an upward or a downward swipe; one of the two passes.
           << "swipe2 640 120 640 760 12\nwait 20\nswipe2 640 760 640 120 12\nwait 60\n"
           << "screenshot " << shot("replay") << "\nwait 400\nscreenshot " << shot("filmed") << "\n"
           << "share upload\nwait 200\nscreenshot " << shot("shared") << "\n"
           << "share gallery-open\nscene SharedGallery\nwait 200\nscreenshot " << shot("gallery")
           << "\n"
           << "tap 640 520\nwait 150\nscreenshot " << shot("opened") << "\n";
    script.close();
    fs::path log = out / "sharing.log";
    ASSERT_EQ(testsupport::RunProgram({"--headless", "--script", (out / "sharing.txt").string(),
                                       "--strict", "--log", log.string(), "--size", "1280x800"}),
              0)
        << "see " << log;
    // A starter level is kept as it is: the save goes to the slot the store chose, and the
    // thumbnail and level file are named after that slot.
    std::ifstream logText(log);
    const std::string logged((std::istreambuf_iterator<char>(logText)), {});
    const std::string marker = "LevelStore: saved slot ";
    const std::size_t at = logged.find(marker);
    ASSERT_NE(at, std::string::npos) << "no save in " << log;
    const std::size_t from = at + marker.size();
    const std::string slot =
        logged.substr(from, logged.find_first_not_of("0123456789", from) - from);
    EXPECT_NE(slot, "2") << "the starter level stays as it was";
    EXPECT_TRUE(fs::exists(data.path() / "Creations" / (slot + ".png"))) << "the thumbnail";
    EXPECT_TRUE(fs::exists(data.path() / "Creations" / (slot + ".json"))) << "the level file";
    int films = 0;
    for (const auto& entry : fs::directory_iterator(data.path() / "Videos")) {
        films += entry.path().extension() == ".mp4";
    }
    EXPECT_EQ(films, 1);
    EXPECT_FALSE(fs::exists(data.path() / "Recordings") &&
                 !fs::is_empty(data.path() / "Recordings"))
        << "the app's own copy of the film is gone";
    auto uploads = service.uploads();
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].problem, "");
    for (const char* name : {"preview", "saved", "list", "tab-first", "tab-new", "gate", "replay",
                             "filmed", "shared", "gallery", "opened"}) {
        EXPECT_TRUE(fs::exists(shot(name))) << name;
    }
}

TEST(SharingRunTest, PortraitSaveListAndGalleryTabs) {
    testsupport::TempDataDir data;
    shareservice::ShareService service(testsupport::SourceDir() + "/assets");
    service.Start();
    ScopedSetting noDesktop("BLOCKBOX_NO_DESKTOP", "1");
    fs::path out = fs::path(testsupport::BinaryDir()) / "e2e";
    fs::create_directories(out);
    auto shot = [&](const char* name) {
        return (out / (std::string("sharing-portrait-") + name + ".png")).string();
    };
    std::ofstream script(out / "sharing-portrait.txt");
    script << "level install\n"
           << "share server " << service.BaseAddress() << "\n"
           << "level open 2\nwait 120\n"
           << "share save\nwait 52\nscreenshot " << shot("preview") << "\n"
           << "wait 130\nscreenshot " << shot("menu") << "\n"
           << "scene LevelList\nwait 30\nscreenshot " << shot("list") << "\n"
           << "scene LevelBrowser\nwait 60\ntap 400 1246\nwait 240\nscreenshot "
           << shot("tab-first") << "\ntap 540 1246\nwait 240\nscreenshot " << shot("tab-new")
           << "\n";
    script.close();
    fs::path log = out / "sharing-portrait.log";
    ASSERT_EQ(
        testsupport::RunProgram({"--headless", "--script", (out / "sharing-portrait.txt").string(),
                                 "--strict", "--log", log.string(), "--size", "800x1280"}),
        0)
        << "see " << log;
    for (const char* name : {"preview", "menu", "list", "tab-first", "tab-new"}) {
        EXPECT_TRUE(fs::exists(shot(name))) << name;
    }
}

}  // namespace
