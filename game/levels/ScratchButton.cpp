/*
 * Ties the button on the same object to SlotOpener for as long as the component is enabled:
 * OnEnable keeps the id that AddListener returns, and OnDisable needs that id to unhook the
 * lambda, which captures this.
 */
#include "game/levels/ScratchButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/levels/BrowserNames.h"
#include "game/levels/SlotOpener.h"

namespace blockbox {

void ScratchButton::OnEnable() {
    if (auto button = gameObjectPtr()->GetComponent<engine::Button>()) {
        listener_ = button->onClick.AddListener([this] { OnClick(); });
    }
}

void ScratchButton::OnDisable() {
    if (auto button = gameObjectPtr()->GetComponent<engine::Button>()) {
        button->onClick.RemoveListener(listener_);
    }
}

void ScratchButton::OnClick() {
    if (blocked) {
        return;
    }
    SlotOpener::Open(BrowserNames::scratchSlot, true);
}

}  // namespace blockbox
