/*
 * Keeps the first instance alive across scene loads and destroys the object of any other that
 * wakes while it exists.
 */
#include "game/foundation/PersistentObject.h"

#include "engine/core/GameObject.h"

namespace blockbox {

void PersistentObject::Awake() {
    if (instance && instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = engine::Ref<PersistentObject>(this);
    engine::DontDestroyOnLoad(gameObject());
}

}  // namespace blockbox
