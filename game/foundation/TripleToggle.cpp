/*
 * Resolves the button's partners by tag once, in Start, and lets OnTap act on the kept references.
 * Start asks the virtual OtherTag, so a subclass swaps the partner without repeating the tap
 * logic.
 */
#include "game/foundation/TripleToggle.h"

#include "game/foundation/BrowserTags.h"

namespace blockbox {

using engine::GameObject;

void TripleToggle::Start() {
    modeTarget = GameObject::FindWithTag(BrowserTags::modeTargetTag);
    other = GameObject::FindWithTag(OtherTag());
    share = GameObject::FindWithTag(BrowserTags::shareButtonTag);
}

void TripleToggle::OnTap() {
    EnableCollider(modeTarget);
    // A partner that was not found, or that carries no ModeButton, is skipped.
    for (const engine::Ref<GameObject>& object : {other, share}) {
        if (object) {
            if (auto button = object->GetComponent<ModeButton>()) {
                button->available = false;
            }
        }
    }
    available = false;
}

const char* TripleToggle::OtherTag() const {
    return BrowserTags::modeBTag;
}

}  // namespace blockbox
