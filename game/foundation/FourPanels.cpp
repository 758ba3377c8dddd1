/*
 * Start fills slot i from tag i, so ShowPanel's index follows the tag order; a tag without an
 * object leaves a null slot, which ShowPanel passes over just as it does an index out of range.
 */
#include "game/foundation/FourPanels.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include "game/foundation/WidgetNames.h"

namespace blockbox {

void FourPanels::Start() {
    for (std::size_t i = 0; i < panels.size(); ++i) {
        panels[i] = engine::GameObject::FindWithTag(WidgetNames::fourPanelTags[i]);
        if (panels[i]) {
            panels[i]->SetActive(false);
        }
    }
}

void FourPanels::ShowPanel(int index) {
    if (index < 0 || index >= static_cast<int>(panels.size())) {
        return;
    }
    if (const auto& panel = panels[static_cast<std::size_t>(index)]) {
        panel->SetActive(true);
    }
}

}  // namespace blockbox
