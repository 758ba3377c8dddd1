/*
 * Runs the glide home as coroutines and reports to the editor state, first through pendingShift
 * and at the end through boardSettled. DelayedReturnHome waits, then hands over to ReturnHome
 * through the named routine that Awake registers, so that StopReturnHome can cancel it.
 */
#include "game/foundation/MoveToTarget.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "game/foundation/EditorState.h"
#include "game/foundation/FoundationNames.h"
#include "game/foundation/WidgetNames.h"

namespace blockbox {

void MoveToTarget::Awake() {
    DefineRoutine(WidgetNames::returnHomeRoutineName, [this] { return ReturnHome(); });
}

void MoveToTarget::Start() {
    FindEditorState();
}

void MoveToTarget::FindEditorState() {
    if (auto manager = engine::GameObject::Find(FoundationNames::managerObjectName)) {
        editorState = manager->GetComponent<EditorState>();
    }
}

engine::Coroutine MoveToTarget::ReturnHome() {
    // The routine may run on another behaviour (the attacher starts it on itself), so it
    // checks that this mover still lives before every step.
    engine::Ref<MoveToTarget> self(this);
    if (!editorState) {
        FindEditorState();
    }
    engine::Transform* mover = gameObjectPtr()->transformPtr();
    if (editorState) {
        // Written before the first step, while the full offset is still there: position (1, 0.5,
        // 0) with the default home gives (1, 1, 0).
        editorState->pendingShift = mover->position() - home;
    }
    while (engine::Vector3::Distance(mover->position(), home) > arriveDistance) {
        // Each step covers a share of the remaining distance, about 0.083 at speed 5 and 1/60 s,
        // so the glide slows down and the loop has to end by distance.
        mover->SetPosition(
            engine::Vector3::Lerp(mover->position(), home, speed * engine::Time::deltaTime()));
        co_yield nullptr;
        if (!self) {
            co_return;
        }
    }
    mover->SetPosition(home);
    if (editorState) {
        editorState->boardSettled = true;
    }
}

void MoveToTarget::StartReturnHome() {
    StartCoroutine(WidgetNames::returnHomeRoutineName);
}

void MoveToTarget::StopReturnHome() {
    StopCoroutine(WidgetNames::returnHomeRoutineName);
}

engine::Coroutine MoveToTarget::DelayedReturnHome() {
    engine::Ref<MoveToTarget> self(this);
    if (!editorState) {
        FindEditorState();
    }
    if (editorState && editorState->useAltCamera) {
        co_return;
    }
    // Stopping first keeps an older glide from moving the object during the wait.
    StopReturnHome();
    elapsed = 0.0f;
    while (elapsed < 1.0f) {
        elapsed += engine::Time::deltaTime();
        co_yield nullptr;
        if (!self) {
            co_return;
        }
    }
    // Read after the wait, so a lock set meanwhile still prevents the return.
    if (!editorState || !editorState->inputLocked) {
        StartReturnHome();
    }
    elapsed = 0.0f;
}

}  // namespace blockbox
