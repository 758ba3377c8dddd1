// The board at work and at rest: one full attach on a board of 1,000 pieces (the touch's
// ray cast and face pick, then the new piece's creation, dressing and the board's
// re-parenting), and the frame time of that board while nothing happens, next to an empty
// board's, in the same run. Rendering is not installed: what is measured is the game's
// and the engine's per-frame work outside drawing.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "app/Product.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/mesh/PrimitiveMeshes.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "game/board/AttachRules.h"
#include "game/board/BoardLinks.h"
#include "game/board/BoardObjectNames.h"
#include "game/board/BuildPiece.h"
#include "game/board/KindCounts.h"
#include "game/board/PieceAttacher.h"
#include "game/board/PieceCounts.h"
#include "game/board/PieceFacePicker.h"
#include "game/board/PieceFaceTexture.h"
#include "game/board/PieceKinds.h"
#include "game/board/PieceViewCheck.h"
#include "game/foundation/EditorState.h"
#include "game/foundation/FeedbackPopup.h"
#include "game/foundation/FlyToAndScale.h"
#include "game/foundation/MoveToTarget.h"
#include "game/foundation/UsageStats.h"

namespace {

using namespace engine;
using blockbox::BoardNames;
using N = blockbox::BoardObjectNames;

constexpr int kPieces = 1000;
constexpr int kScreen = 1000;
constexpr float kFrame = 1.0f / 60.0f;

class HudModeButton : public Behaviour {};
class HudSkinButton : public Behaviour {};

Ref<Prefab> Marker(const char* name) {
    return New<Prefab>(name, [name] {
        Ref<GameObject> marker = GameObject::Create(name);
        marker->tag = N::faceMarkerTag;
        return marker;
    });
}

// A cube-shaped piece of a kind with the components the board's prefabs carry.
Ref<Prefab> PiecePrefab(int kind, const Ref<Mesh>& cube, const Ref<Prefab>& marker) {
    const char* name = blockbox::PieceKinds::NameOf(kind);
    return New<Prefab>(name, [=] {
        Ref<GameObject> root = GameObject::Create(name);
        root->SetActive(false);
        root->tag = BoardNames::pieceTag;
        root->AddComponent<MeshFilter>()->SetSharedMesh(cube);
        root->AddComponent<MeshRenderer>();
        root->AddComponent<MeshCollider>()->SetSharedMesh(cube);
        auto piece = root->AddComponent<blockbox::BuildPiece>();
        piece->markerPrefab = piece->markerPrefabZ = piece->markerPrefabX = marker;
        piece->faceMarkerSetPrefab = marker;
        root->AddComponent<blockbox::PieceAttacher>();
        root->AddComponent<blockbox::PieceFacePicker>();
        root->AddComponent<blockbox::FlyToAndScale>();
        root->AddComponent<blockbox::PieceViewCheck>();
        if (kind == 0) {
            root->AddComponent<blockbox::PieceFaceTexture>();
        }
        GameObject::Create(N::hiddenPartName)->transform()->SetParent(root->transform(), false);
        return root;
    });
}

// The editor scene reduced to the board: manager, counters, board, camera, marker, and a
// board of `pieces` blocks in a grid, a third of them stacked on the others.
struct Board {
    explicit Board(int pieces) {
        Player::ResetWorld();
        Screen::SetSize(kScreen, kScreen);
        Ref<GameObject> hudA = GameObject::Create("HudA");
        hudA->tag = blockbox::FoundationNames::firstHudTag;
        hudA->AddComponent<HudModeButton>();
        Ref<GameObject> hudB = GameObject::Create("HudB");
        hudB->tag = blockbox::FoundationNames::secondHudTag;
        hudB->AddComponent<HudSkinButton>();
        GameObject::Create("FeedbackPopup")->AddComponent<blockbox::FeedbackPopup>();
        Ref<GameObject> snapshot = GameObject::Create("Snapshot");
        auto snapshotImage = snapshot->AddComponent<Image>();
        snapshot->SetActive(false);

        Ref<GameObject> manager = GameObject::Create(N::managerObjectName);
        state = manager->AddComponent<blockbox::EditorState>();
        state->snapshotImage = snapshotImage;
        state->captureImage = GameObject::Create("Capture")->AddComponent<Image>();
        state->popupTarget = GameObject::Create("PopupTarget")->transform();
        manager->AddComponent<blockbox::PieceCounts>();
        GameObject::Create(BoardNames::kindCountsObjectName)->AddComponent<blockbox::KindCounts>();
        Ref<GameObject> stats = GameObject::Create("UsageStats");
        stats->tag = N::usageStatsTag;
        stats->AddComponent<blockbox::UsageStats>();

        board = GameObject::Create("Board");
        board->tag = N::boardTag;
        board->transform()->SetPosition({0.0f, -0.5f, 0.0f});
        board->AddComponent<blockbox::MoveToTarget>();
        Ref<GameObject> eye = GameObject::Create("BoardCamera");
        eye->tag = N::boardCameraTag;
        camera = eye->AddComponent<Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 20.0f;
        eye->transform()->SetPosition({0.0f, 30.0f, 0.0f});
        eye->transform()->SetRotation(Quaternion::Euler(90.0f, 0.0f, 0.0f));
        Ref<GameObject> heightMarker = GameObject::Create("HeightMarker");
        heightMarker->tag = N::heightMarkerTag;
        heightMarker->transform()->SetPosition({0.0f, 25.0f, 0.0f});

        Ref<Mesh> cube = PrimitiveMeshes::Create(PrimitiveType::Cube);
        Ref<Prefab> marker = Marker("Marker");
        for (int kind : {0, 3}) {
            prefabs[kind] = PiecePrefab(kind, cube, marker);
        }
        blockbox::BoardLinks& links = blockbox::BoardLinks::Get();
        links.selectedType = [] { return 3; };
        links.currentTexel = [] { return Vector2(0.25f, 0.75f); };
        links.piecePrefab = [this](int kind) { return prefabs[kind == 0 ? 0 : 3]; };
        links.pieceMeshes = [cube](int) { return std::vector<Ref<Mesh>>{cube}; };
        links.saveMarkerHeight = [] {};

        const int ground = (pieces * 2 + 2) / 3;
        for (int i = 0; i < pieces; ++i) {
            const int cell = i % ground;
            const float x = static_cast<float>(cell % 30) - 15.0f;
            const float z = static_cast<float>(cell / 30) - 12.0f;
            const float y = i < ground ? 0.5f : 1.5f;
            Ref<GameObject> piece = Instantiate(prefabs[i == 0 ? 0 : 3]);
            piece->name = blockbox::PieceKinds::NameOf(i == 0 ? 0 : 3);
            piece->transform()->SetParent(board->transform(), false);
            piece->transform()->SetLocalPosition({x, y, z});
            piece->SetActive(true);
            if (i == 0) {
                first = piece;
            }
        }
        // Let everything start and the board settle.
        for (int frame = 0; frame < 5; ++frame) {
            Player::Step(kFrame);
        }
    }

    Ref<blockbox::EditorState> state;
    Ref<GameObject> board;
    Ref<Camera> camera;
    Ref<GameObject> first;
    std::map<int, Ref<Prefab>> prefabs;
};

void IdleFrames(benchmark::State& state, int pieces) {
    Board board(pieces);
    for (auto _ : state) {
        Player::Step(kFrame);
    }
    state.counters["pieces"] = pieces;
}

void BM_IdleFrame_EmptyBoard(benchmark::State& state) {
    IdleFrames(state, 0);
}
void BM_IdleFrame_Board1000(benchmark::State& state) {
    IdleFrames(state, kPieces);
}

// One attach as a touch makes it: the ray cast and face pick of the tap on the top face of
// a piece in the middle of the board (which shows the marker and locks input), then the
// attach itself: detaching the pieces, the placement rules, the new piece's creation,
// meshes, paint and flight, and the ending that hangs every piece back under the board.
void BM_Attach_Board1000(benchmark::State& state) {
    Board board(kPieces);
    // The top piece under the centre of the screen.
    Ref<GameObject> target;
    for (const auto& piece : GameObject::FindGameObjectsWithTag(BoardNames::pieceTag)) {
        const Vector3 p = piece->transformPtr()->position();
        if (std::abs(p.x) < 0.01f && std::abs(p.z) < 0.01f &&
            (!target || p.y > target->transformPtr()->position().y)) {
            target = piece;
        }
    }
    if (!target) {
        state.SkipWithError("no piece under the centre of the screen");
        return;
    }
    auto picker = target->GetComponent<blockbox::PieceFacePicker>();
    auto paint = target->GetComponent<blockbox::BuildPiece>();
    auto attacher = target->GetComponent<blockbox::PieceAttacher>();
    const Vector3 tap(kScreen / 2.0f, kScreen / 2.0f, 0.0f);
    int made = 0;
    for (auto _ : state) {
        picker->PickFace(tap);
        paint->StopAllCoroutines();  // the attach runs now, not after its 0.3 s wait
        paint->ClearAllSelections();
        paint->UnparentAllPieces();
        attacher->AttachToFace(
            N::topFaceName,
            blockbox::PieceFacePicker::FacePoints(*target->GetComponent<MeshFilter>()->sharedMesh(),
                                                  1, *target->transformPtr()),
            Vector3::up());
        state.PauseTiming();
        if (attacher->lastCreatedPiece) {
            ++made;
            Object::DestroyImmediate(attacher->lastCreatedPiece);
        }
        attacher->StopAllCoroutines();
        board.state->inputLocked = false;
        board.state->pieceSelected = false;
        Player::Step(kFrame);
        state.ResumeTiming();
    }
    if (made != static_cast<int>(state.iterations())) {
        state.SkipWithError("an attach made no piece");
    }
}

BENCHMARK(BM_IdleFrame_EmptyBoard)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdleFrame_Board1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Attach_Board1000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // Settings go to a fresh folder, never the player's own.
    std::string folder = (std::filesystem::temp_directory_path() / "blockbox-board-bench-XXXXXX");
    if (!mkdtemp(folder.data())) {
        return 1;
    }
    blockbox::IntroduceProduct();
    setenv((Application::product().environmentPrefix + "_DATA_DIR").c_str(), folder.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    PhysicsSystem::Install();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    blockbox::BoardLinks::Reset();
    Player::ResetWorld();
    PlayerPrefs::Close();
    std::filesystem::remove_all(folder);
    return 0;
}
