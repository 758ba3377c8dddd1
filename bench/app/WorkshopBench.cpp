// The voxel workshop's speed, headless and drawn. The paint frame: the 32^3 dog painted
// without a pause, the pointer sweeping over it every frame, chunk meshes rebuilt on the
// worker threads; reported as the mean and the worst main-thread frame. The save: one
// model's serialisation (both parts), its thumbnail (render, read back, PNG) and its
// creature (load, merge and skin), each timed on its own.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include "app/EngineSetup.h"
#include "app/Game.h"
#include "app/workshop/CreatureEntry.h"
#include "app/workshop/WorkshopScene.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "game/foundation/PrefsStore.h"
#include "game/voxel/engine/ChunkBuildPool.h"
#include "game/voxel/maker/AnimatedCreature.h"
#include "game/voxel/maker/CreationsGallery.h"
#include "game/voxel/maker/ModelSaves.h"
#include "game/voxel/maker/VoxelBuildController.h"

namespace {

using namespace engine;
using namespace blockbox;
using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 60.0f;

// This thread's processor time: what the main thread itself spends, without waits for the
// rasteriser's threads or for a turn on a busy machine.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

Ref<VoxelBuildController> LoadWorkshop() {
    Player::ResetWorld();
    // A fresh world has no systems: drawing, physics, UI and the rest join again.
    EngineSetup::InstallSystems();
    Game::RegisterScenes();
    PrefsStore::SetBool(MakerNames::tutorialDoneKey, true);  // no lesson
    SceneManager::LoadSceneNow(WorkshopScene::sceneName);
    Player::Run(3, kFrame);
    Ref<GameObject> object = GameObject::Find(WorkshopScene::controllerName);
    return object ? object->GetComponent<VoxelBuildController>() : nullptr;
}

void BM_WorkshopPaintFrame_Model32(benchmark::State& state) {
    if (!EngineSetup::Start({.headless = true, .width = 960, .height = 640})) {
        state.SkipWithError("no headless GL context");
        return;
    }
    Ref<VoxelBuildController> controller = LoadWorkshop();
    controller->tool = VoxelBuildController::Paint;
    controller->usePointerObject = true;
    controller->pointerObjectPressed = true;
    // The view shows its texture one to one above the toolbar.
    const Vector3 middle = controller->viewCamera->WorldToScreenPoint(Vector3(0, 1.1f, 0));
    const Vector2 corner(0, controller->viewArea->gameObjectPtr()->transformPtr()->position().y -
                                controller->viewArea->rect().height * 0.5f);
    // Warm-up: the first frames compile shaders and upload the model.
    controller->pointerObject->SetPosition(Vector3(corner.x + middle.x, corner.y + middle.y, 0));
    for (int i = 0; i < 30; ++i) {
        Player::Step(kFrame);
        EngineSetup::Present();
    }
    double total = 0.0, worst = 0.0, present = 0.0, worstThread = 0.0, thread = 0.0;
    int frame = 0, stroking = 0;
    for (auto _ : state) {
        const float sweep = 70.0f * std::sin(frame * 0.15f);
        controller->pointerObject->SetPosition(Vector3(
            corner.x + middle.x + sweep, corner.y + middle.y + 20.0f * std::cos(frame * 0.4f), 0));
        controller->paintColour =
            (frame / 20) % 2 == 0 ? Color(0.9f, 0.1f, 0.2f, 1) : Color(0.1f, 0.4f, 0.9f, 1);
        const Clock::time_point start = Clock::now();
        const double threadStart = ThreadSeconds();
        Player::Step(kFrame);
        const double took = Seconds(start);
        const double threadTook = ThreadSeconds() - threadStart;
        thread += threadTook;
        worstThread = std::max(worstThread, threadTook);
        const Clock::time_point presented = Clock::now();
        EngineSetup::Present();
        present += Seconds(presented);
        stroking +=
            controller->currentFrame && !controller->currentFrame->PreviewVoxels.empty() ? 1 : 0;
        total += took;
        worst = std::max(worst, took);
        ++frame;
    }
    state.counters["frame_ms"] = total / frame * 1000.0;
    state.counters["worst_frame_ms"] = worst * 1000.0;
    state.counters["thread_ms"] = thread / frame * 1000.0;
    state.counters["worst_thread_ms"] = worstThread * 1000.0;
    // The buffer swap, where the software rasteriser draws the frame.
    state.counters["present_ms"] = present / frame * 1000.0;
    // Frames in which the stroke was on the model.
    state.counters["on_model"] = static_cast<double>(stroking) / frame;
    state.counters["workers"] = ChunkBuildPool::Shared().threadCount();
    Player::ResetWorld();
    EngineSetup::Stop();
}
BENCHMARK(BM_WorkshopPaintFrame_Model32)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_WorkshopSave_Model32(benchmark::State& state) {
    if (!EngineSetup::Start({.headless = true, .width = 960, .height = 640})) {
        state.SkipWithError("no headless GL context");
        return;
    }
    Ref<VoxelBuildController> controller = LoadWorkshop();
    Ref<CreationsGallery> gallery = controller->GetComponent<CreationsGallery>();
    double serialise = 0.0, thumbnail = 0.0, skin = 0.0;
    int saves = 0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        for (const Ref<VoxelVolume>& volume :
             controller->modelRoot->GetComponentsInChildren<VoxelVolume>()) {
            controller->SavePart(volume, volume->GetCurrentFrame()->Serialise(), 1);
        }
        serialise += Seconds(start);

        start = Clock::now();
        gallery->thumbnailCamera->Render();
        const Ref<RenderTexture> source = gallery->thumbnailTexture;
        Ref<Texture2D> picture =
            New<Texture2D>(source->width(), source->height(), TextureFormat::ARGB32, false);
        RenderTexture::SetActive(source);
        picture->ReadPixels(
            Rect(0, 0, static_cast<float>(source->width()), static_cast<float>(source->height())),
            0, 0);
        picture->Apply();
        RenderTexture::SetActive(nullptr);
        ModelSaves::WriteFileAtomically(ModelSaves::ThumbnailPath(false, 1),
                                        picture->EncodeToPNG());
        thumbnail += Seconds(start);

        start = Clock::now();
        Ref<GameObject> entry = Instantiate(CreatureEntry::Prefab());
        Ref<AnimatedCreature> creature = entry->GetComponentInChildren<AnimatedCreature>(true);
        creature->gameObject()->transform()->parent()->gameObject()->SetActive(true);
        creature->LoadParts(1, creature->modelRoot);
        creature->BuildSkinnedModel();
        skin += Seconds(start);
        DestroyImmediate(entry);
        ++saves;
    }
    state.counters["serialise_ms"] = serialise / saves * 1000.0;
    state.counters["thumbnail_ms"] = thumbnail / saves * 1000.0;
    state.counters["skin_ms"] = skin / saves * 1000.0;
    Player::ResetWorld();
    EngineSetup::Stop();
}
BENCHMARK(BM_WorkshopSave_Model32)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
