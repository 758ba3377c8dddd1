// Opening the level browser with 48 saved levels, headless: from the scene load to the first
// page laid out and dressed (starters 1 to 6, pictures from the resources), and to a page of
// six creations whose thumbnails are decoded from their files (the cache is emptied before
// every run, so each run reads the files).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "app/Game.h"
#include "app/levels/LevelBrowserScene.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Texture2D.h"
#include "game/foundation/PrefsStore.h"
#include "game/foundation/SettingsKeys.h"
#include "game/levels/BrowserNames.h"
#include "game/levels/LevelBrowser.h"
#include "game/levels/LevelNames.h"
#include "game/levels/LevelThumbnailCache.h"

namespace {

using namespace engine;
using namespace blockbox;
using K = SettingsKeys;

constexpr int kLevels = 48;
constexpr float kFrame = 1.0f / 60.0f;

// 48 used slots, every creation with a 341 x 256 picture file (a third of a 1024 x 768
// screen, as the saver writes them).
void SaveLevels() {
    static bool saved = false;
    if (saved) {
        return;
    }
    saved = true;
    PrefsStore::SetBool(LevelNames::defaultsInstalledKey, true);
    PrefsStore::SetBool(LevelNames::galleryOpenKey, true);
    PlayerPrefs::SetInt(K::lastSlotKey, kLevels);
    Ref<Texture2D> picture = New<Texture2D>(341, 256, TextureFormat::RGB24, false);
    for (int slot = 1; slot <= kLevels; ++slot) {
        PrefsStore::SetBool(K::SlotKey(slot, K::slotUsedKey), true);
        if (slot < BrowserNames::firstFileSlot) {
            continue;
        }
        std::vector<Color32> pixels(static_cast<std::size_t>(341 * 256));
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            pixels[i] = Color32(static_cast<std::uint8_t>(i * 7 + slot * 31),
                                static_cast<std::uint8_t>(i / 341),
                                static_cast<std::uint8_t>(slot * 5), 255);
        }
        picture->SetPixels32(pixels);
        std::vector<std::uint8_t> png = picture->EncodeToPNG();
        std::filesystem::path path = LevelBrowser::ThumbnailPath(slot, false);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()),
                   static_cast<std::streamsize>(png.size()));
    }
    PlayerPrefs::Save();
}

Ref<LevelBrowser> Browser() {
    Ref<GameObject> object = GameObject::FindWithTag(BrowserNames::browserTag);
    return object ? object->GetComponent<LevelBrowser>() : nullptr;
}

// Frames until the page is laid out and its loader has finished; false past 300 frames.
bool RunUntilDressed() {
    for (int i = 0; i < 300; ++i) {
        Player::Step(kFrame);
        Ref<LevelBrowser> browser = Browser();
        if (browser && browser->laidOut && !browser->loading && !browser->tiles.empty() && i > 6) {
            return true;
        }
    }
    return false;
}

void OpenBrowser(benchmark::State& state, int pagesForward) {
    // Headless: the persistent objects reach for no remote configuration.
    Application::SetHeadless(true);
    SaveLevels();
    Game::RegisterScenes();
    // Once untimed: the browser's pictures are painted once per run of the program.
    SceneManager::LoadSceneNow(LevelBrowserScene::sceneName);
    RunUntilDressed();
    for (auto _ : state) {
        state.PauseTiming();
        Player::ResetWorld();
        LevelThumbnailCache::Clear();
        state.ResumeTiming();
        SceneManager::LoadSceneNow(LevelBrowserScene::sceneName);
        bool dressed = RunUntilDressed();
        for (int page = 0; dressed && page < pagesForward; ++page) {
            Browser()->TurnPage(1);
            dressed = RunUntilDressed();
        }
        if (!dressed) {
            state.SkipWithError("the browser never finished its page");
            return;
        }
    }
    state.counters["thumbnails"] = static_cast<double>(LevelThumbnailCache::IsLoaded(13) ? 6 : 0);
}

void BM_BrowserFirstPage_48Levels(benchmark::State& state) {
    OpenBrowser(state, 0);
}
void BM_BrowserFilePage_48Levels(benchmark::State& state) {
    OpenBrowser(state, 2);
}

BENCHMARK(BM_BrowserFirstPage_48Levels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrowserFilePage_48Levels)->Unit(benchmark::kMillisecond);

}  // namespace
