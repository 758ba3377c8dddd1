/*
 * Opens and closes a pop-up through one shared Switch. Show and Hide check shown first, so a
 * repeated call does nothing and sets no second trigger.
 */
#include "game/foundation/AnimatedPopup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include "engine/anim/Animator.h"
#include "engine/core/NullReferenceException.h"
#include "engine/ui/Image.h"
#include "game/foundation/WidgetNames.h"

namespace blockbox {

void AnimatedPopup::Start() {
    shown = false;
}

void AnimatedPopup::Show() {
    if (!shown) {
        Switch(true, WidgetNames::popupShowTrigger);
    }
}

void AnimatedPopup::Hide() {
    if (shown) {
        Switch(false, WidgetNames::popupHideTrigger);
    }
}

void AnimatedPopup::Switch(bool up, const char* trigger) {
    // Checked before anything changes, so a throw leaves shown and the components as they were.
    if (!animator || !popupBehaviour) {
        throw engine::NullReferenceException("AnimatedPopup: no animator or behaviour");
    }
    shown = up;
    popupBehaviour->SetEnabled(up);
    if (popupCollider) {
        popupCollider->SetEnabled(up);
    }
    animator->SetTrigger(trigger);
    if (auto image = GetComponent<engine::Image>()) {
        // Works opposite to the behaviour and collider: the image returns when the pop-up is
        // hidden.
        image->SetEnabled(!up);
    }
}

}  // namespace blockbox
