/*
 * Runs a toolbar press in two halves joined by code elsewhere in the scene. A tap starts
 * TimedAction, which starts the save and later sends a message to the button's own object;
 * FinishWith then takes the finished thumbnail and wakes the child's routine. The pressed flag
 * spans both halves and is cleared by ResetPress alone, so whoever ends the sequence has to call
 * it.
 */
#include "game/sharing/TimedActionButton.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/GUITexture.h"
#include "game/board/BoardObjectNames.h"
#include "game/foundation/SkinnedButton.h"
#include "game/levels/LevelStore.h"
#include "game/sharing/BuildReplay.h"
#include "game/sharing/SharingNames.h"

namespace blockbox {

using engine::GameObject;
using N = SharingNames;

// Lookups that fail leave their reference null, and the later steps test for that, so the button
// still works in a scene lacking some of these objects.
void TimedActionButton::Start() {
    if (auto manager = GameObject::Find(BoardObjectNames::managerObjectName)) {
        levelStore = manager->GetComponent<LevelStore>();
    }
    if (auto holder = GameObject::FindWithTag(N::replayTag)) {
        buildReplay = holder->GetComponent<BuildReplay>();
    }
    if (auto child = transform()->Find(N::childActionName)) {
        childTarget = child->gameObject()->GetComponent<engine::Behaviour>();
    }
    busyIndicatorObject = GameObject::FindWithTag(N::busyIndicatorTag);
}

void TimedActionButton::Update() {
    if (!engine::Input::GetMouseButtonDown(0)) {
        return;
    }
    auto button = GetComponent<engine::GUITexture>();
    if (!button || !button->HitTest(engine::Input::mousePosition())) {
        return;
    }
    // Both locks are checked only after the hit test, and a refused tap changes nothing.
    if ((buildReplay && buildReplay->replaying) || pressed) {
        return;
    }
    // Set before the coroutine starts, so a further tap cannot begin a second save.
    pressed = true;
    StartCoroutine(TimedAction());
}

engine::Coroutine TimedActionButton::TimedAction() {
    if (auto skin = GetComponent<SkinnedButton>()) {
        skin->ShowPressed();
    }
    if (busyIndicatorObject) {
        busyIndicatorObject->SetActive(true);
    }
    if (levelStore) {
        // The save runs as its own coroutine and is not waited for: the message below goes out
        // after followUpDelay whether or not the save has ended, and also when there is no level
        // store.
        StartCoroutine(levelStore->SaveRoutine());
    } else {
        engine::Debug::LogWarning("TimedActionButton: no level store to save with");
    }
    co_yield engine::WaitForSeconds(followUpDelay);
    gameObject()->SendMessage(N::actionTargetMethod);
}

engine::Coroutine TimedActionButton::FinishWith(engine::Ref<engine::Texture2D> thumbnail) {
    if (busyIndicatorObject) {
        busyIndicatorObject->SetActive(false);
    }
    co_yield engine::WaitForSeconds(finishDelay);
    // The texture is stored only after the wait, directly before the child's routine starts. Until
    // then handedThumbnail still holds the one from the previous press.
    handedThumbnail = thumbnail;
    if (childTarget) {
        childTarget->StartCoroutine(N::childActionRoutine);
    }
}

// Neither half calls this, so without an outside call the button keeps its pressed look and
// ignores taps.
void TimedActionButton::ResetPress() {
    if (auto skin = GetComponent<SkinnedButton>()) {
        skin->ShowNormal();
    }
    pressed = false;
}

}  // namespace blockbox
