/*
 * A tap moves the board camera back to the position that Start recorded. Update drops the tap
 * while input or the HUD mode is locked; otherwise it sets the lock both in EditorState and in the
 * stored preference, and RestoreCamera moves the camera and clears both again within the same
 * call.
 */
#include "game/foundation/HudModeButton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include "game/foundation/EditorState.h"
#include "game/foundation/FoundationNames.h"
#include "game/foundation/HudTap.h"
#include "game/foundation/PrefsStore.h"
#include "game/foundation/SceneLookup.h"
#include "game/foundation/SettingsKeys.h"

namespace blockbox {

void HudModeButton::Start() {
    editorState = ComponentOfNamed<EditorState>(FoundationNames::managerObjectName);
    boardCamera = ComponentOfTagged<engine::Camera>(FoundationNames::boardCameraTag);
    if (boardCamera) {
        // Only the position is kept, so a restore leaves the camera's rotation and view settings
        // alone.
        homePosition = boardCamera->transform()->position();
    }
}

void HudModeButton::Update() {
    if (!TappedOn(GetComponent<engine::GUITexture>().get()) || !editorState) {
        return;
    }
    if (editorState->inputLocked || editorState->hudModeLocked) {
        return;
    }
    editorState->SetLockSet(true);
    PrefsStore::SetBool(SettingsKeys::lockBlockKey, true);
    RestoreCamera();
}

void HudModeButton::RestoreCamera() {
    if (boardCamera) {
        boardCamera->transform()->SetPosition(homePosition);
    }
    PrefsStore::SetBool(SettingsKeys::lockBlockKey, false);
    // Update has checked editorState already, but RestoreCamera can also be called directly.
    if (editorState) {
        editorState->SetLockSet(false);
    }
}

}  // namespace blockbox
