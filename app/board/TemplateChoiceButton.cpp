#include "app/board/TemplateChoiceButton.h"

#include "engine/ui/GUITexture.h"
#include "game/foundation/HudTap.h"
#include "game/foundation/HudToggleButton.h"
#include "game/levels/TemplateWorldLoader.h"

namespace blockbox {

void TemplateChoiceButton::Update() {
    if (!TappedOn(GetComponent<engine::GUITexture>().get()) || !templateButton) {
        return;
    }
    if (auto loader = templateButton->GetComponent<TemplateWorldLoader>()) {
        loader->LoadTemplate();
    }
    // The panel's cancel closes it and lifts the rest of the locks.
    if (cancel) {
        cancel->Cancel();
    }
}

}  // namespace blockbox
