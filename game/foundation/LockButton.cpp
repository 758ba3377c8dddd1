/*
 * Start looks up the EditorState once, and both the tap in Update and Unlock set the lock through
 * it; when none was found, both do nothing.
 */
#include "game/foundation/LockButton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include "game/foundation/EditorState.h"
#include "game/foundation/FoundationNames.h"
#include "game/foundation/HudTap.h"
#include "game/foundation/PrefsStore.h"
#include "game/foundation/SceneLookup.h"
#include "game/foundation/SettingsKeys.h"

namespace blockbox {

void LockButton::Start() {
    editorState = ComponentOfNamed<EditorState>(FoundationNames::managerObjectName);
}

void LockButton::Update() {
    if (!TappedOn(GetComponent<engine::GUITexture>().get()) || !editorState) {
        return;
    }
    // Read only on a frame with a tap. The block stops new locks alone, since Unlock does not
    // consult it.
    if (PrefsStore::GetBool(SettingsKeys::lockBlockKey)) {
        return;
    }
    editorState->SetLockSet(true);
}

void LockButton::Unlock() {
    if (editorState) {
        editorState->SetLockSet(false);
    }
}

}  // namespace blockbox
