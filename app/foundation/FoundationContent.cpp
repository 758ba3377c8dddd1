#include "app/foundation/FoundationContent.h"

#include "app/foundation/GuideShowcaseScene.h"
#include "app/foundation/SheetDemoScene.h"
#include "app/foundation/ShowroomScene.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "game/levels/PersistentController.h"
#include "game/voxel/maker/PersistentObjects.h"

namespace blockbox {

using namespace engine;

void RegisterFoundationContent() {
    SceneManager::RegisterScene(GuideShowcaseScene::sceneName, GuideShowcaseScene::Build);
    SceneManager::RegisterScene(ShowroomScene::sceneName, ShowroomScene::Build);
    SceneManager::RegisterScene(SheetDemoScene::sceneName, SheetDemoScene::Build);
    // A scene that needs the persistent objects while it is built makes them itself; the
    // rest get them here, before their first frame.
    SceneManager::sceneLoaded().Add([](const Scene&) { EnsurePersistentObjects(); });
}

void EnsurePersistentObjects() {
    // The controller that was handed the download: one per run, whoever made it.
    static Ref<PersistentController> fetching;
    CreatePersistentObjects();
    Ref<PersistentController> controller = PersistentController::instance;
    if (!controller || controller == fetching) {
        return;
    }
    fetching = controller;
    if (!ShouldFetchRemoteSettings()) {
        Debug::Log(
            "Foundation: a headless run without a configured address leaves the remote "
            "configuration alone");
        return;
    }
    controller->StartCoroutine(PersistentController::FetchRemoteSettings());
}

bool ShouldFetchRemoteSettings() {
    return !Application::isHeadless() || PersistentController::HasConfiguredAddress();
}

}  // namespace blockbox
