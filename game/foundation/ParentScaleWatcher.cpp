/*
 * Closes the pop-up on the parent object when tapped, with a flag that blocks further taps until
 * the parent's x scale falls below 0.01.
 */
#include "game/foundation/ParentScaleWatcher.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/foundation/ScalePopup.h"

namespace blockbox {

void ParentScaleWatcher::Start() {
    fired = false;
}

void ParentScaleWatcher::Update() {
    const engine::Transform* parent = gameObjectPtr()->transformPtr()->parentPtr();
    if (parent && parent->localScale().x < 0.01f) {
        fired = false;
    }
}

void ParentScaleWatcher::OnMouseDown() {
    if (fired) {
        return;
    }
    const engine::Transform* parent = gameObjectPtr()->transformPtr()->parentPtr();
    engine::Ref<ScalePopup> popup =
        parent ? parent->gameObjectPtr()->GetComponent<ScalePopup>() : nullptr;
    if (!popup) {
        return;
    }
    // Set only once a pop-up is found, so a tap without one leaves the button armed.
    fired = true;
    StartCoroutine(popup->Close(Confirms()));
}

}  // namespace blockbox
