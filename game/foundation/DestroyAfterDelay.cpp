/*
 * Starts a timed coroutine that removes the whole object; `delay` must be set before that routine
 * reads it.
 */
#include "game/foundation/DestroyAfterDelay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace blockbox {

void DestroyAfterDelay::Start() {
    StartCoroutine(DestroyLater());
}

engine::Coroutine DestroyAfterDelay::DestroyLater() {
    co_yield engine::WaitForSeconds(delay);
    engine::Destroy(gameObject());
}

}  // namespace blockbox
