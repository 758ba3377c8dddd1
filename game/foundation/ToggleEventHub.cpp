/*
 * Forwards the view's on and off events to one registered callback each.
 */
#include "game/foundation/ToggleEventHub.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include "engine/core/NullReferenceException.h"

namespace blockbox {

void ToggleEventHub::Awake() {
    instance = GetComponent<ToggleEventHub>();
}

void ToggleEventHub::RaiseOn(const engine::Ref<engine::Texture>& texture) {
    if (onCallback) {
        onCallback(texture);
    }
    // Set after the callback, which therefore still sees the old value; if it throws, isOn stays
    // unchanged.
    isOn = true;
}

void ToggleEventHub::RaiseOff() {
    if (!offCallback) {
        throw engine::NullReferenceException("ToggleEventHub: no off callback");
    }
    offCallback();
    isOn = false;
}

}  // namespace blockbox
