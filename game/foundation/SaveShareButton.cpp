/*
 * Guards the save button and hands the work to a linked saver. Update first restores the normal
 * look once the save lock is gone, then tests for a tap and refuses it while the editor state
 * forbids saving. StartSave takes the locks and calls the saver; StorePage turns the last slot
 * into a browser page.
 */
#include "game/foundation/SaveShareButton.h"

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/foundation/ActionLinks.h"
#include "game/foundation/EditorState.h"
#include "game/foundation/HudTap.h"
#include "game/foundation/SceneLookup.h"
#include "game/foundation/SettingsKeys.h"
#include "game/foundation/SkinnedButton.h"
#include "game/foundation/SoundManager.h"

namespace blockbox {

namespace {

// Division rounded up, for slots counted from 1: slot 6 is still on page 1, slot 7 opens page 2.
int PageOfSlot(int slot) {
    return slot / SaveShareButton::slotsPerPage +
           (slot % SaveShareButton::slotsPerPage != 0 ? 1 : 0);
}

}  // namespace

void SaveShareButton::Start() {
    editorState = ComponentOfNamed<EditorState>(FoundationNames::managerObjectName);
}

void SaveShareButton::Update() {
    // The pressed look lasts as long as the save holds the lock.
    if (showsPressed_ && editorState && !editorState->saveButtonLocked) {
        showsPressed_ = false;
        if (auto skin = GetComponent<SkinnedButton>()) {
            skin->ShowNormal();
        }
    }
    if (!TappedOn(GetComponent<engine::GUITexture>().get()) || !editorState) {
        return;
    }
    const EditorState& state = *editorState;
    if (state.recentTouchSave || state.saveButtonLocked || state.inputLocked ||
        state.roundPlaying || !state.levelReady) {
        return;
    }
    StartSave();
}

void SaveShareButton::StartSave() {
    // Without a saver nothing would ever lift the locks below.
    const auto& save = ActionLinks::Get().startSave;
    if (!save) {
        engine::Debug::LogWarning("SaveShareButton: no local saver is linked; nothing is saved");
        return;
    }
    if (SoundManager::instance) {
        SoundManager::instance->PlaySaveSound();
    }
    if (auto skin = GetComponent<SkinnedButton>()) {
        skin->ShowPressed();
        // Set only when a skin was really changed, so Update has a look to restore.
        showsPressed_ = true;
    }
    if (editorState) {
        // The locks are taken before the saver runs; taken afterwards, they could undo a release
        // made during the call.
        editorState->SetLockSet(true);
        editorState->saveStarted = true;
    }
    save();
}

// A saved slot wins over the current one: (8, 3) gives page 2. With nothing saved, a current slot
// of -1 gives page 1.
int SaveShareButton::PageOf(int lastSavedSlot, int currentSlot) {
    if (lastSavedSlot != 0) {
        return PageOfSlot(lastSavedSlot);
    }
    return currentSlot == -1 ? 1 : PageOfSlot(currentSlot);
}

void SaveShareButton::StorePage() {
    const auto& last = ActionLinks::Get().lastSavedSlot;
    // Without a linked source the last slot counts as 0, so PageOf falls back to the current slot.
    const int saved = last ? last() : 0;
    engine::PlayerPrefs::SetInt(
        SettingsKeys::browserPageKey,
        PageOf(saved, engine::PlayerPrefs::GetInt(SettingsKeys::currentSlotKey, 0)));
}

}  // namespace blockbox
