#include "app/board/BoardContent.h"

#include "app/board/BoardScene.h"
#include "app/board/PiecePrefabs.h"
#include "engine/core/SceneManager.h"
#include "game/board/BoardLinks.h"
#include "game/figures/LaunchedFigure.h"
#include "game/foundation/ActionLinks.h"

namespace blockbox {

namespace {

// What the board and its buttons reach through links: the figures' flight for the
// scatter, and the grown-up gate (which the sharing screens link to the board).
void LinkBoardNeighbours() {
    BoardLinks::Get().launchPiece = [](engine::GameObject& piece,
                                       const engine::Vector3& direction) {
        if (auto flight = piece.GetComponent<LaunchedFigure>()) {
            flight->Launch(direction);
        }
    };
    ActionLinks::Get().gateShown = [] {
        const auto& shown = BoardLinks::Get().gateShown;
        return shown && shown();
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
