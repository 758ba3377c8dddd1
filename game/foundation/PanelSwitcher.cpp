/*
 * Hides the non-null screens of the holder's list, then shows the one at the given index.
 */
#include "game/foundation/PanelSwitcher.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include "engine/core/NullReferenceException.h"

namespace blockbox {

void PanelSwitcher::Switch(int index) {
    auto* holder = dynamic_cast<ScreenHolder*>(screenHolder.get());
    if (!holder) {
        throw engine::NullReferenceException("PanelSwitcher: no screen holder");
    }
    const auto& screens = holder->Screens();
    for (const auto& screen : screens) {
        if (screen) {
            screen->SetActive(false);
        }
    }
    // at() throws for an index outside the list, including a negative one, which the cast turns
    // into a huge value.
    screens.at(static_cast<std::size_t>(index))->SetActive(true);
}

}  // namespace blockbox
