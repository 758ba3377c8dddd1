/*
 * Installs callbacks in LevelStoreLinks, BackKeyController and ActionLinks; the work happens
 * later, when those are called. Apart from the autosave, which is handed its manager, the
 * callbacks look up what they need at that moment instead of keeping references, so they hold on
 * to nothing from a scene that has been left. Link has to run before the first of them is needed.
 */
#include "game/levels/NavigationLinks.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/NullReferenceException.h"
#include "game/board/BoardScatterButton.h"
#include "game/board/TutorialHand.h"
#include "game/foundation/ActionLinks.h"
#include "game/foundation/BackKeyController.h"
#include "game/foundation/FoundationNames.h"
#include "game/foundation/RoundController.h"
#include "game/foundation/SceneLookup.h"
#include "game/levels/LevelNames.h"
#include "game/levels/LevelStore.h"
#include "game/levels/LevelStoreLinks.h"

namespace blockbox {

namespace {

// Does nothing while no back-key controller exists; the flag change is then not remembered.
void SetLoading(bool loading) {
    if (BackKeyController::instance) {
        BackKeyController::instance->loading = loading;
    }
}

engine::Ref<LevelStore> EditorStore() {
    return ComponentOfNamed<LevelStore>(FoundationNames::managerObjectName);
}

}  // namespace

void NavigationLinks::Link() {
    LevelStoreLinks& store = LevelStoreLinks::Get();
    store.boardComplete = [] { SetLoading(false); };
    store.markLoading = [] { SetLoading(true); };
    // The result tells the caller whether a round was started.
    store.beginRound = [] {
        auto round = ComponentOfNamed<RoundController>(FoundationNames::managerObjectName);
        if (!round || !round->roundPrefab) {
            return false;
        }
        // The hand demonstrates on the tutorial level's pieces; without them (the level was
        // never installed) it could only stop half-way with the board locked.
        auto levels = EditorStore();
        if (!levels || levels->pieceCount < TutorialHand::minimumLevelPieces) {
            engine::Debug::LogWarning(
                "NavigationLinks: the tutorial level holds too few pieces for the guided round");
            return false;
        }
        round->BeginRound();
        return true;
    };
    // Without a scatter button the coroutine ends at once, having yielded nothing.
    store.scatterClear = []() -> engine::Coroutine {
        if (auto scatter = ComponentOfNamed<BoardScatterButton>(LevelNames::scatterButtonName)) {
            co_yield scatter->ClearRoutine();
        }
    };
    // The throw sits in the coroutine body, so it surfaces when the routine runs. Keep the lambda
    // free of captures: they would live in the closure, not in the coroutine's frame.
    BackKeyController::autosave = [](engine::GameObject& manager) -> engine::Coroutine {
        auto levels = manager.GetComponent<LevelStore>();
        if (!levels) {
            throw engine::NullReferenceException("BackKeyController: no level store on '" +
                                                 manager.name + "'");
        }
        co_yield levels->AutosaveRoutine();
    };
    ActionLinks::Get().lastSavedSlot = [] {
        auto levels = EditorStore();
        // 0 is also the answer when the scene has no store.
        return levels ? levels->lastSavedSlot : 0;
    };
}

}  // namespace blockbox
