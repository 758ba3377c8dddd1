/*
 * Runs one guided round at a time through a prefab instance that exists from BeginRound to
 * EndRound. `roundInstance` is the shared state: set at the start, needed by a skip, and cleared
 * at the end. BeginRound throws when a part it needs is absent, while SkipRound and EndRound pass
 * over whatever is not there.
 */
#include "game/foundation/RoundController.h"

#include "engine/core/NullReferenceException.h"
#include "game/foundation/EditorState.h"
#include "game/foundation/GuidedRound.h"
#include "game/foundation/PanelManager.h"
#include "game/foundation/SceneLookup.h"
#include "game/foundation/WidgetNames.h"

namespace blockbox {

using engine::GameObject;
using engine::Ref;

void RoundController::Start() {
    editorState = ComponentOfNamed<EditorState>(FoundationNames::managerObjectName);
}

void RoundController::BeginRound() {
    auto state = GetComponent<EditorState>();
    if (!state) {
        throw engine::NullReferenceException("RoundController: no editor state beside it");
    }
    if (!roundPrefab) {
        throw engine::NullReferenceException("RoundController: no round prefab");
    }
    state->roundPlaying = true;
    // At the prefab's own rotation.
    roundInstance = engine::Instantiate(roundPrefab);
    // Placed before StartRound, so the tutorial begins with the hand already at its starting
    // point.
    roundInstance->transformPtr()->SetPosition(handStart);
    GuidedRound* round = FindOnObject<GuidedRound>(*roundInstance);
    if (!round) {
        throw engine::NullReferenceException("RoundController: the round prefab has no tutorial");
    }
    round->StartRound();
}

void RoundController::SkipRound() {
    // With no round on the board a skip does nothing.
    if (!roundInstance) {
        return;
    }
    if (GuidedRound* round = FindOnObject<GuidedRound>(*roundInstance)) {
        round->ResetTutorial();
    }
}

void RoundController::EndRound() {
    if (auto state = GetComponent<EditorState>()) {
        state->inputLocked = false;
        state->roundPlaying = false;
        state->readyToOpen = true;
    }
    placedPieces = GameObject::FindGameObjectsWithTag(WidgetNames::roundPieceTag);
    // Tagged pieces without the paused component are passed over; the others get it enabled again.
    for (const auto& piece : placedPieces) {
        if (auto paused = piece->GetComponent(WidgetNames::roundPausedComponentType)) {
            paused->SetEnabled(true);
        }
    }
    if (roundInstance) {
        engine::Destroy(roundInstance);
    }
    // Clearing the reference makes a later SkipRound return at once instead of reaching for the
    // destroyed hand.
    roundInstance = nullptr;
    if (editorState) {
        editorState->pieceSelected = false;
    }
    if (auto panels = GetComponent<PanelManager>()) {
        panels->ShowPrimaryPanel();
    }
}

}  // namespace blockbox
