/*
 * Shows or hides the panel by switching its direct children; the panel's own object is not
 * switched, and open_ records the last request.
 */
#include "game/foundation/TemplatePanel.h"

#include "engine/core/GameObject.h"

namespace blockbox {

void TemplatePanel::Open() {
    open_ = true;
    ShowChildren(true);
}

void TemplatePanel::Close() {
    open_ = false;
    ShowChildren(false);
}

void TemplatePanel::ShowChildren(bool shown) {
    engine::Transform& own = *gameObjectPtr()->transformPtr();
    for (int i = 0; i < own.childCount(); ++i) {
        own.GetChild(i)->gameObjectPtr()->SetActive(shown);
    }
}

}  // namespace blockbox
