/*
 * Awake settles which object stays through one static flag that all instances share.
 */
#include "game/foundation/KeepAlive.h"

#include "engine/core/GameObject.h"

namespace blockbox {

void KeepAlive::Awake() {
    if (kept) {
        engine::Destroy(gameObject());
        return;
    }
    engine::DontDestroyOnLoad(gameObject());
    kept = true;
}

}  // namespace blockbox
