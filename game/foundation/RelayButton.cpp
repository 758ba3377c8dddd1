/*
 * Turns a tap on its own texture into a skip of the round: the manager is looked up once at start,
 * and its RoundController at each tap.
 */
#include "game/foundation/RelayButton.h"

#include "game/foundation/FoundationNames.h"
#include "game/foundation/HudTap.h"
#include "game/foundation/RoundController.h"

namespace blockbox {

void RelayButton::Start() {
    managerObject = engine::GameObject::Find(FoundationNames::managerObjectName);
}

void RelayButton::Update() {
    if (!TappedOn(GetComponent<engine::GUITexture>().get()) || !managerObject) {
        return;
    }
    if (auto round = managerObject->GetComponent<RoundController>()) {
        round->SkipRound();
    }
}

}  // namespace blockbox
