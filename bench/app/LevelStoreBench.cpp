// A 1,000-piece level (every kind in turn, rows on a grid in layers): the capture of the
// board into its slot, the rebuild of the board from it (goal: under 100 ms of CPU), the
// settings it takes, and the time from loading the editor onto that slot until every piece
// is back on the board.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "app/EngineSetup.h"
#include "app/Game.h"
#include "app/board/BoardScene.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/board/BoardNames.h"
#include "game/board/PieceKinds.h"
#include "game/foundation/FoundationNames.h"
#include "game/foundation/PrefsStore.h"
#include "game/foundation/SettingsKeys.h"
#include "game/levels/LevelRecord.h"
#include "game/levels/LevelStore.h"
#include "game/levels/LevelStoreLinks.h"

namespace {

using namespace engine;
using blockbox::LevelRecord;
using blockbox::LevelStore;
using K = blockbox::SettingsKeys;

constexpr int kPieces = 1000;
constexpr int kSlot = 30;
constexpr float kFrame = 1.0f / 60.0f;

LevelRecord BigLevel() {
    LevelRecord r;
    const auto kinds = blockbox::PieceKinds::All();
    for (int i = 0; i < kPieces; ++i) {
        const blockbox::PieceKind& kind = kinds[static_cast<std::size_t>(i) % kinds.size()];
        const int cell = i % 100;
        r.Append({static_cast<float>(cell % 10) - 4.5f, 0.5f + static_cast<float>(i / 100),
                  static_cast<float>(cell / 10) - 4.5f},
                 {0.096f + 0.1f * static_cast<float>(i % 8), 0.504f}, kind.id,
                 kind.faceTexture ? i % 6 : 0, {0.0f, static_cast<float>((i % 4) * 90), 0.0f},
                 {0.1f, 0.2f, 0.3f}, {0.4f, 0.5f, 0.6f},
                 kind.figure != blockbox::PieceFigure::None);
    }
    r.count = kPieces;
    r.cameraSize = 8.0f;
    r.controllerValue = 20.0f;
    r.markerHeight = 25.0f;
    return r;
}

// Headless and drawn, as the game runs; no remote configuration is asked for.
bool StartEngine(benchmark::State& state) {
    if (!blockbox::EngineSetup::Start({.headless = true, .width = 1024, .height = 640})) {
        state.SkipWithError("no headless GL context");
        return false;
    }
    return true;
}

// A fresh world whose current slot is the big level, its round done.
void MakeBigLevelCurrent(bool& complete) {
    Player::ResetWorld();
    blockbox::Game::RegisterScenes();
    BigLevel().WriteLevel(kSlot);
    PlayerPrefs::SetInt(K::currentSlotKey, kSlot);
    blockbox::PrefsStore::SetBool(K::SlotKey(kSlot, K::slotDoneKey), true);
    complete = false;
    blockbox::LevelStoreLinks::Get().boardComplete = [&complete] { complete = true; };
}

// Loads the editor and runs frames until the board is complete; the frames it took.
int OpenEditor(const bool& complete) {
    SceneManager::LoadSceneNow(blockbox::BoardScene::sceneName);
    int frame = 0;
    for (; frame < 600 && !complete; ++frame) {
        Player::Step(kFrame);
    }
    return frame;
}

// The editor open on the big level's slot, once every piece is back.
Ref<LevelStore> OpenBigLevel() {
    bool complete = false;
    MakeBigLevelCurrent(complete);
    OpenEditor(complete);
    blockbox::LevelStoreLinks::Reset();
    auto manager = GameObject::Find(blockbox::FoundationNames::managerObjectName);
    return manager->GetComponent<LevelStore>();
}

void DestroyPiecesNow() {
    for (const char* tag : {blockbox::BoardNames::pieceTag, blockbox::BoardNames::freePieceTag}) {
        for (auto& piece : GameObject::FindGameObjectsWithTag(tag)) {
            DestroyImmediate(piece);
        }
    }
}

void BM_CaptureLevel1000(benchmark::State& state) {
    if (!StartEngine(state)) {
        return;
    }
    Ref<LevelStore> store = OpenBigLevel();
    store->currentSlot = kSlot;
    for (auto _ : state) {
        store->CaptureLevel();
    }
    state.counters["pieces"] = store->record.count;
    Player::ResetWorld();
    blockbox::EngineSetup::Stop();
}
BENCHMARK(BM_CaptureLevel1000)->Unit(benchmark::kMillisecond);

void BM_RebuildLevel1000(benchmark::State& state) {
    if (!StartEngine(state)) {
        return;
    }
    Ref<LevelStore> store = OpenBigLevel();
    store->currentSlot = kSlot;
    for (auto _ : state) {
        state.PauseTiming();
        DestroyPiecesNow();
        state.ResumeTiming();
        store->RebuildLevel();
    }
    state.counters["pieces"] = store->pieceCount;
    Player::ResetWorld();
    blockbox::EngineSetup::Stop();
}
BENCHMARK(BM_RebuildLevel1000)->Unit(benchmark::kMillisecond);

// The settings a 1,000-piece level takes: the text of its entries, and the growth of the
// settings file once it is saved.
void BM_LevelSettingsSize1000(benchmark::State& state) {
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Save();
    // The database and its write-ahead log together.
    auto stored = [] {
        double bytes = 0;
        for (const std::string suffix : {"", "-wal"}) {
            const std::filesystem::path file = PlayerPrefs::storePath().string() + suffix;
            if (std::filesystem::exists(file)) {
                bytes += static_cast<double>(std::filesystem::file_size(file));
            }
        }
        return bytes;
    };
    const double before = stored();
    const LevelRecord level = BigLevel();
    for (auto _ : state) {
        level.WriteLevel(kSlot);
        PlayerPrefs::Save();
    }
    double text = 0;
    for (const char* suffix :
         {K::slotPositionsKey, K::slotRotationsKey, K::slotVector2Key, K::slotKindsKey,
          K::slotIntAKey, K::slotVector3AKey, K::slotVector3BKey, K::slotIntBKey}) {
        text += static_cast<double>(PlayerPrefs::GetString(K::SlotKey(kSlot, suffix)).size());
    }
    state.counters["entry_bytes"] = text;
    state.counters["file_growth_bytes"] = stored() - before;
}
BENCHMARK(BM_LevelSettingsSize1000)->Unit(benchmark::kMillisecond)->Iterations(3);

// From loading the editor scene onto a full slot to the board reported complete.
void BM_OpenEditorOntoFullSlot(benchmark::State& state) {
    if (!StartEngine(state)) {
        return;
    }
    // Once first, so the board's textures and skins (drawn once per run) are not counted.
    OpenBigLevel();
    double frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bool complete = false;
        MakeBigLevelCurrent(complete);
        state.ResumeTiming();
        frames += OpenEditor(complete);
    }
    state.counters["frames"] = frames / static_cast<double>(state.iterations());
    blockbox::LevelStoreLinks::Reset();
    Player::ResetWorld();
    blockbox::EngineSetup::Stop();
}
BENCHMARK(BM_OpenEditorOntoFullSlot)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
