// The editor toolbar's action buttons in the headless program, on a landscape and a
// portrait screen: save (a new slot with its thumbnail, then back to the menu), snapshot, zoom
// while held, the on/off switch, play mode with its slot panel and a slot button, the template
// panel and the slot preview. The buttons' places are read from the scene built here; the program
// then runs the script strictly. The screenshots stay in build/.../e2e/hud-*.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "app/EngineSetup.h"
#include "app/Game.h"
#include "app/board/BoardScene.h"
#include "app/board/EditorActionButtons.h"
#include "app/board/EditorHudLayout.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/GUITexture.h"
#include "game/foundation/PrefsStore.h"
#include "game/foundation/SettingsKeys.h"
#include "game/foundation/WidgetNames.h"
#include "game/levels/LevelThumbnails.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;
using K = blockbox::SettingsKeys;

struct ScreenSize {
    const char* name;
    int width;
    int height;
};

class EditorHudRunTest : public ::testing::TestWithParam<ScreenSize> {
protected:
    // The centres of the toolbar's buttons as the editor lays them out on this screen.
    void ReadButtonPlaces() {
        const ScreenSize& size = GetParam();
        Player::ResetWorld();
        blockbox::Game::RegisterScenes();
        ASSERT_TRUE(blockbox::EngineSetup::Start(
            {.headless = true, .width = size.width, .height = size.height}));
        SceneManager::LoadScene(blockbox::BoardScene::sceneName);
        for (int i = 0; i < 3; ++i) {
            blockbox::EngineSetup::PollEvents();
            Player::Step(1.0f / 60.0f);
        }
        for (const char* name : {"SaveButton", "SlotPreview", "SnapshotButton", "TemplateButton",
                                 "PlayModeButton", "OnOffButton", "ZoomOutButton"}) {
            auto object = GameObject::Find(name);
            ASSERT_TRUE(object) << name;
            const Rect r = object->GetComponent<GUITexture>()->GetScreenRect();
            places[name] = {r.x + r.width / 2, r.y + r.height / 2};
        }
        // The template panel's cancel card, hidden until the panel is up.
        auto panel = GameObject::Find("TemplatePanel");
        ASSERT_TRUE(panel);
        auto cancel = panel->transformPtr()->Find(blockbox::WidgetNames::templateChildNames[2]);
        ASSERT_TRUE(cancel);
        const Rect r = cancel->gameObjectPtr()->GetComponent<GUITexture>()->GetScreenRect();
        places["TemplateCancel"] = {r.x + r.width / 2, r.y + r.height / 2};
        Player::ResetWorld();
        blockbox::EngineSetup::Stop();
    }
    std::string Tap(const char* name) const {
        std::ostringstream line;
        line << "tap " << places.at(name).x << ' ' << places.at(name).y << '\n';
        return line.str();
    }
    // A point at screen fractions.
    std::string TapAt(float x, float y) const {
        std::ostringstream line;
        line << "tap " << x * static_cast<float>(GetParam().width) << ' '
             << y * static_cast<float>(GetParam().height) << '\n';
        return line.str();
    }

    std::map<std::string, Vector2> places;
    testsupport::TempDataDir data;
};

TEST_P(EditorHudRunTest, EveryActionButtonDoesItsJobInTheProgram) {
    ReadButtonPlaces();
    // The installers' ring with only the first level in use: the save makes slot 2.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt(K::lastSlotKey, 1);
    PlayerPrefs::SetInt(K::ringSizeKey, 48);
    PlayerPrefs::Save();
    PlayerPrefs::Close();
    const ScreenSize& size = GetParam();
    const fs::path out = fs::path(testsupport::BinaryDir()) / "e2e";
    fs::create_directories(out);
    const fs::path pictures = data.path() / "pictures";
    setenv("BLOCKBOX_PICTURES_DIR", pictures.c_str(), 1);
    auto shot = [&](const char* what) {
        return (out / (std::string("hud-") + what + "-" + size.name + ".png")).string();
    };
    const Vector2 zoom = places.at("ZoomOutButton");
    // The slot panel's second button (slot 2) once the panel is out.
    const float count =
        static_cast<float>(std::size(blockbox::EditorActionButtons::slotPanelSlots));
    const float slot2 = 0.5f + blockbox::EditorHudLayout::slotPanelWidth * (-0.5f + 1.5f / count);
    std::ostringstream script;
    script << "wait 150\nscreenshot " << shot("toolbar")
           << "\n"
           // The saved picture shrinks back to the menu; the editor opens again from there.
           << Tap("SaveButton") << "wait 240\nexpect-no-object SaveButton\n"
           << "scene Editor\nwait 150\n"
           << Tap("SnapshotButton") << "wait 60\n"
           << "drag " << zoom.x << ' ' << zoom.y << ' ' << zoom.x << ' ' << zoom.y << " 60\n"
           << "wait 10\n"
           << Tap("OnOffButton") << "wait 10\n"
           << Tap("OnOffButton") << "wait 10\n"
           << Tap("PlayModeButton") << "wait 150\nexpect-object SlotPanel\nscreenshot "
           << shot("slots") << "\n"
           << TapAt(slot2, 0.933f) << "wait 150\n"
           << Tap("TemplateButton") << "wait 20\nexpect-object TemplateBack\nscreenshot "
           << shot("templates") << "\n"
           << Tap("TemplateCancel") << "wait 30\nexpect-no-object TemplateBack\n"
           << Tap("SlotPreview") << "wait 200\ncheck input-unlocked\nscreenshot " << shot("preview")
           << "\n";
    const fs::path file = out / (std::string("hud-") + size.name + ".txt");
    std::ofstream(file) << script.str();
    const fs::path log = out / (std::string("hud-") + size.name + ".log");
    ASSERT_EQ(
        testsupport::RunProgram({"--headless", "--scene", "Editor", "--script", file.string(),
                                 "--strict", "--log", log.string(), "--size",
                                 std::to_string(size.width) + "x" + std::to_string(size.height)}),
        0)
        << "see " << log;
    unsetenv("BLOCKBOX_PICTURES_DIR");

    // The save made slot 2, with its thumbnail for the slot button; the slot button opened it.
    EXPECT_GT(PlayerPrefs::GetInt(K::SlotKey(2, K::slotCountKey), 0), 0);
    EXPECT_TRUE(blockbox::PrefsStore::GetBool(K::SlotKey(2, K::slotUsedKey)));
    EXPECT_FALSE(PlayerPrefs::GetString(blockbox::LevelThumbnails::Key(2), "").empty());
    EXPECT_EQ(PlayerPrefs::GetInt(K::currentSlotKey, 0), 2);
    // The snapshot went into the album.
    EXPECT_TRUE(fs::exists(pictures) && !fs::is_empty(pictures));
    for (const char* what : {"toolbar", "slots", "templates", "preview"}) {
        EXPECT_TRUE(fs::exists(shot(what))) << what;
    }
    PlayerPrefs::Close();
}

INSTANTIATE_TEST_SUITE_P(Screens, EditorHudRunTest,
                         ::testing::Values(ScreenSize{"landscape", 1024, 768},
                                           ScreenSize{"portrait", 768, 1024}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
