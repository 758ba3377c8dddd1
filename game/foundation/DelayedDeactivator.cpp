/*
 * Registers the routine under its name in `Awake`, which must come before `OnEnable` starts it by
 * that name to wait and switch the object off.
 */
#include "game/foundation/DelayedDeactivator.h"

#include "engine/core/GameObject.h"

namespace blockbox {

void DelayedDeactivator::Awake() {
    DefineRoutine(routineName, [this] { return DeactivateLater(); });
}

void DelayedDeactivator::OnEnable() {
    if (gameObject()->activeInHierarchy()) {
        StartCoroutine(routineName);
    }
}

engine::Coroutine DelayedDeactivator::DeactivateLater() {
    co_yield engine::WaitForSeconds(delaySeconds);
    gameObject()->SetActive(false);
}

}  // namespace blockbox
