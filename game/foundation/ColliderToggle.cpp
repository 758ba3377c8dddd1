/*
 * Finds the share target by tag once and keeps it, so `Start` must run before `EnableTarget`.
 */
#include "game/foundation/ColliderToggle.h"

#include "game/foundation/BrowserTags.h"
#include "game/foundation/ModeButton.h"

namespace blockbox {

void ColliderToggle::Start() {
    shareTarget = engine::GameObject::FindWithTag(BrowserTags::shareTargetTag);
}

void ColliderToggle::EnableTarget() {
    ModeButton::EnableCollider(shareTarget);
}

}  // namespace blockbox
