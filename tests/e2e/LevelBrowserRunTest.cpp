// The level browser as a child uses it, in the headless blockbox program: three creations
// saved from the editor, the browser opened and paged, the second creation opened, the third
// thrown away through the pop-up; then the program starts again and the browser shows the
// same page. Screenshots of both shapes of screen are left in the build folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Texture2D.h"
#include "game/foundation/PrefsStore.h"
#include "game/foundation/SettingsKeys.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;
using blockbox::PrefsStore;
using K = blockbox::SettingsKeys;

fs::path OutputDir() {
    fs::path dir = fs::path(testsupport::BinaryDir()) / "e2e" / "browser";
    fs::create_directories(dir);
    return dir;
}

fs::path WriteScript(const std::string& name, const std::string& text) {
    fs::path path = OutputDir() / name;
    std::ofstream(path) << text;
    return path;
}

int RunBlockbox(const fs::path& script, const std::string& size) {
    return testsupport::RunProgram({"--headless", "--strict", "--size", size, "--script",
                                    script.string(), "--log",
                                    (OutputDir() / (script.stem().string() + ".log")).string()});
}

Ref<Texture2D> ReadPng(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    Ref<Texture2D> image = New<Texture2D>(2, 2);
    EXPECT_TRUE(image->LoadImage(bytes)) << path;
    return image;
}

// Pixels that differ by more than a little in any channel.
int DifferentPixels(const Texture2D& a, const Texture2D& b) {
    if (a.width() != b.width() || a.height() != b.height()) {
        return a.width() * a.height();
    }
    int differ = 0;
    const auto& pa = a.GetPixels32();
    const auto& pb = b.GetPixels32();
    for (std::size_t i = 0; i < pa.size(); ++i) {
        differ += std::abs(pa[i].r - pb[i].r) > 8 || std::abs(pa[i].g - pb[i].g) > 8 ||
                  std::abs(pa[i].b - pb[i].b) > 8;
    }
    return differ;
}

TEST(LevelBrowserRunTest, SaveThreeBrowseOpenDeleteAndRestart) {
    testsupport::TempDataDir data;
    const fs::path out = OutputDir();
    auto shot = [&](const char* name) { return (out / name).string(); };
    // Landscape 1024 x 768: the next arrow at the right edge, tiles 1-2-3 over 4-5-6 with
    // centres at x 256, 512, 768 and y 498 and 268; tile 11's badge up and right of it.
    const std::string first = std::string() +
                              "level install\n"
                              "scene Editor\nwait 60\n"
                              "level open -1\nwait 60\nlevel save\nwait 20\n"
                              "level open -1\nwait 60\nlevel save\nwait 20\n"
                              "level open -1\nwait 60\nlevel save\nwait 20\n"
                              "scene LevelBrowser\nwait 60\n"
                              "screenshot " +
                              shot("landscape-page1.png") +
                              "\n"
                              "tap 968 384\nwait 30\n"
                              "screenshot " +
                              shot("landscape-page2.png") +
                              "\n"
                              "tap 256 268\nwait 120\n"
                              "expect-object Block\n"
                              "scene LevelBrowser\nwait 60\n"
                              "tap 968 384\nwait 30\n"
                              "tap 596 352\nwait 45\n"
                              "screenshot " +
                              shot("landscape-confirm.png") +
                              "\n"
                              "tap 604 342\nwait 60\n"
                              "screenshot " +
                              shot("landscape-deleted.png") + "\n";
    ASSERT_EQ(RunBlockbox(WriteScript("browser-first.txt", first), "1024x768"), 0);

    const std::string again = std::string() +
                              "scene LevelBrowser\nwait 60\ntap 968 384\nwait 30\n" +
                              "screenshot " + shot("landscape-restarted.png") + "\n";
    ASSERT_EQ(RunBlockbox(WriteScript("browser-again.txt", again), "1024x768"), 0);
    // Portrait 768 x 1024: the next arrow sits at the right edge, half way up.
    const std::string portrait = std::string() + "scene LevelBrowser\nwait 60\n" + "screenshot " +
                                 shot("portrait-page1.png") + "\n" + "tap 726 512\nwait 30\n" +
                                 "screenshot " + shot("portrait-page2.png") + "\n";
    ASSERT_EQ(RunBlockbox(WriteScript("browser-portrait.txt", portrait), "768x1024"), 0);

    // The three creations went into the first free slots after the starters; the second
    // was opened, the third is gone with its record.
    PlayerPrefs::Close();
    EXPECT_EQ(PlayerPrefs::GetInt(K::lastSlotKey), 11);
    EXPECT_TRUE(PrefsStore::GetBool(K::SlotKey(9, K::slotUsedKey)));
    EXPECT_TRUE(PrefsStore::GetBool(K::SlotKey(10, K::slotUsedKey)));
    EXPECT_FALSE(PrefsStore::GetBool(K::SlotKey(11, K::slotUsedKey)));
    EXPECT_FALSE(PlayerPrefs::HasKey(K::SlotKey(11, K::slotCountKey)));
    EXPECT_EQ(PlayerPrefs::GetInt(K::currentSlotKey), 10);
    PlayerPrefs::Close();

    Ref<Texture2D> deleted = ReadPng(out / "landscape-deleted.png");
    Ref<Texture2D> restarted = ReadPng(out / "landscape-restarted.png");
    EXPECT_LT(DifferentPixels(*deleted, *restarted), deleted->width() * deleted->height() / 200)
        << "the restarted browser shows the page as it was left";
    EXPECT_GT(DifferentPixels(*ReadPng(out / "landscape-page2.png"), *deleted), 1000)
        << "the deleted creation's place is empty";
    for (const char* name : {"landscape-page1.png", "landscape-confirm.png", "portrait-page1.png",
                             "portrait-page2.png"}) {
        EXPECT_TRUE(fs::exists(out / name)) << name;
    }
}

// The menu's shelf: the creations button opens the browser, and the new-creation button,
// once its two seconds have passed, opens the editor.
TEST(LevelBrowserRunTest, TheMenuShelfLeadsToTheBrowserAndTheEditor) {
    testsupport::TempDataDir data;
    const std::string script =
        "wait 30\ntap 819 92\nwait 30\nexpect-object TilePage\n"
        "scene Menu\nwait 150\ntap 205 92\nwait 60\nexpect-object Block\n";
    // No picture is taken: the frames need not be drawn.
    EXPECT_EQ(testsupport::RunProgram({"--headless", "--no-draw", "--strict", "--scene", "Menu",
                                       "--size", "1024x768", "--script",
                                       WriteScript("browser-menu.txt", script).string()}),
              0);
}

}  // namespace
