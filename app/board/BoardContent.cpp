#include "app/board/BoardContent.h"

#include "app/board/BoardScene.h"
#include "app/board/PiecePrefabs.h"
#include "engine/core/SceneManager.h"

namespace blockbox {

void RegisterBoardContent() {
    PiecePrefabs::RegisterAll();
    engine::SceneManager::RegisterScene(BoardScene::sceneName, BoardScene::Build);
    engine::SceneManager::RegisterScene(BoardScene::showcaseSceneName, BoardScene::BuildShowcase);
}

}  // namespace blockbox
