/*
 * Activates the panel's object before calling Show, so a hidden panel is awake to slide.
 */
#include "app/board/SlotPanelNotice.h"

#include "engine/core/GameObject.h"
#include "game/foundation/SlideInPanel.h"

namespace blockbox {

void SlotPanelNotice::Notify() {
    gameObjectPtr()->SetActive(true);
    if (auto panel = GetComponent<SlideInPanel>()) {
        panel->Show();
    }
}

}  // namespace blockbox
