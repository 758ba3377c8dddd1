/*
 * Handles a tap on the share button: the mode buttons and the target are switched first, then
 * sharing starts. Without an uploader the switching still happens and nothing is shared.
 */
#include "game/foundation/ItemTapHandler.h"

#include "engine/ui/GUITexture.h"
#include "game/foundation/BrowserTags.h"
#include "game/foundation/ShareStarter.h"

namespace blockbox {

using engine::GameObject;

void ItemTapHandler::Start() {
    uploader = GameObject::FindWithTag(BrowserTags::uploaderTag);
    modeB = GameObject::FindWithTag(BrowserTags::modeBTag);
    modeA = GameObject::FindWithTag(BrowserTags::modeATag);
    shareTarget = GameObject::FindWithTag(BrowserTags::shareTargetTag);
}

void ItemTapHandler::OnTap() {
    EnableCollider(shareTarget);
    armed = false;
    Arm(modeB, false);
    Arm(modeA, false);
    if (auto texture = gameObjectPtr()->GetComponent<engine::GUITexture>()) {
        texture->SetEnabled(false);
    }
    if (!uploader) {
        return;
    }
    for (const auto& component : uploader->components()) {
        // The sharer is found by its interface, whatever its concrete component type; the first
        // match is used and the rest are ignored.
        if (auto* sharer = dynamic_cast<ShareStarter*>(component.get())) {
            sharer->Share();
            return;
        }
    }
}

}  // namespace blockbox
