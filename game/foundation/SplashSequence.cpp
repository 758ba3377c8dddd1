/*
 * Runs the splash as one coroutine whose waits set the pace; a missing picture or child is skipped
 * and the next scene still loads.
 */
#include "game/foundation/SplashSequence.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

namespace blockbox {

void SplashSequence::Start() {
    StartCoroutine(Run());
}

engine::Coroutine SplashSequence::Run() {
    co_yield engine::WaitForSeconds(firstWait);
    if (auto picture = GetComponent<engine::Image>()) {
        picture->SetEnabled(true);
    }
    engine::Transform& own = *gameObjectPtr()->transformPtr();
    // Children count from 0, so GetChild(1) needs at least two.
    if (own.childCount() > 1) {
        own.GetChild(1)->gameObjectPtr()->SetActive(true);
    }
    co_yield engine::WaitForSeconds(logoWait);
    engine::SceneManager::LoadScene(nextScene);
}

}  // namespace blockbox
