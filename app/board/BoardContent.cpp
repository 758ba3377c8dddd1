#include "app/board/BoardContent.h"

#include "app/board/BoardScene.h"
#include "app/board/PiecePrefabs.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "game/board/BoardLinks.h"
#include "game/figures/LaunchedFigure.h"
#include "game/foundation/ActionLinks.h"
#include "game/sharing/CreationSaver.h"
#include "game/sharing/PhotoAlbumSaver.h"

namespace blockbox {

namespace {

constexpr const char* kSnapshotName = "Snapshot";
constexpr const char* kAlbumName = "Creations";

// What the board and its buttons reach through links: the figures' flight for the
// scatter, the grown-up gate (which the sharing screens link to the board), the local
// saver and the photo album.
void LinkBoardNeighbours() {
    BoardLinks::Get().launchPiece = [](engine::GameObject& piece,
                                       const engine::Vector3& direction) {
        if (auto flight = piece.GetComponent<LaunchedFigure>()) {
            flight->Launch(direction);
        }
    };
    ActionLinks& actions = ActionLinks::Get();
    actions.gateShown = [] {
        const auto& shown = BoardLinks::Get().gateShown;
        return shown && shown();
    };
    actions.startSave = [] {
        if (CreationSaver::instance) {
            CreationSaver::instance->Save();
        } else {
            engine::Debug::LogWarning("The editor has no local saver; nothing is saved");
        }
    };
    actions.saveScreenshot = [] {
        return PhotoAlbumSaver::SaveScreenshot(kSnapshotName, kAlbumName, false);
    };
}

}  // namespace

void RegisterBoardContent() {
    PiecePrefabs::RegisterAll();
    LinkBoardNeighbours();
    engine::SceneManager::RegisterScene(BoardScene::sceneName, BoardScene::Build);
    engine::SceneManager::RegisterScene(BoardScene::showcaseSceneName, BoardScene::BuildShowcase);
}

}  // namespace blockbox
