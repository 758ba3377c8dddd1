/*
 * Switches between building and walking by turning groups of objects on and off, with the walking
 * flag stopping a second Enter or Leave in a row. Update handles a button tap first and otherwise
 * puts a fallen rig back at its start. Leave shows the board camera at once but hands the HUD and
 * the piece touches back through a coroutine.
 */
#include "game/figures/WalkModeSwitch.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/figures/FigureSteps.h"
#include "game/figures/WalkController.h"
#include "game/foundation/HudTap.h"

using namespace engine;

namespace blockbox {

void WalkModeSwitch::Start() {
    // A reference that is already set is kept; the search only fills a missing one.
    if (!editorState) {
        editorState = FigureSteps::FindEditorState();
    }
    for (const Ref<GameObject>& object : {rig, walkGround, controls}) {
        if (object) {
            object->SetActive(false);
        }
    }
    if (button) {
        button->texture = walkTexture;
    }
}

void WalkModeSwitch::Update() {
    if (TappedOn(button.get())) {
        Toggle();
        return;
    }
    if (walking && rig) {
        Ref<GameObject> board = FigureSteps::FindBoard();
        // The limit follows the board: at y 1.5 the rig is put back below -4.5, and without a
        // board below -6.
        const float top = board ? board->transformPtr()->position().y : 0.0f;
        if (rig->transformPtr()->position().y < top - fallLimit) {
            PlaceRig();
        }
    }
}

// Uses rig without a test, so callers check it first.
void WalkModeSwitch::PlaceRig() {
    Ref<GameObject> board = FigureSteps::FindBoard();
    Transform& body = *rig->transformPtr();
    body.SetPosition(board ? board->transformPtr()->TransformPoint(startPoint) : startPoint);
    body.SetRotation(Quaternion::Euler(0.0f, startHeading, 0.0f));
    if (auto walker = rig->GetComponent<WalkController>()) {
        // The look targets restart from the new heading, or the next ApplyLook would turn the rig
        // back to the old one. Clearing the velocity keeps the speed of a fall from carrying over.
        walker->look.Begin(body, *walker->camera->transform());
        walker->moveVelocity = Vector3::zero();
    }
}

void WalkModeSwitch::Enter() {
    if (walking || !rig) {
        return;
    }
    walking = true;
    if (editorState) {
        editorState->SetLockSet(true);
    }
    for (const Ref<GameObject>& object : {boardCamera, hudRoot}) {
        if (object) {
            object->SetActive(false);
        }
    }
    for (const Ref<GameObject>& object : {walkGround, rig, controls}) {
        if (object) {
            object->SetActive(true);
        }
    }
    // WalkController takes its camera in Start, so a set camera means the look can be restarted
    // here.
    auto walker = rig->GetComponent<WalkController>();
    if (walker && walker->camera) {
        PlaceRig();
    } else {
        // Not started yet: its Start takes the camera and the look from where it stands.
        Ref<GameObject> board = FigureSteps::FindBoard();
        rig->transformPtr()->SetPosition(board ? board->transformPtr()->TransformPoint(startPoint)
                                               : startPoint);
        rig->transformPtr()->SetRotation(Quaternion::Euler(0.0f, startHeading, 0.0f));
    }
    if (button) {
        button->texture = buildTexture;
    }
}

void WalkModeSwitch::Leave() {
    if (!walking) {
        return;
    }
    walking = false;
    if (rig) {
        if (auto walker = rig->GetComponent<WalkController>()) {
            walker->look.SetPointerLock(false);
        }
    }
    for (const Ref<GameObject>& object : {rig, controls, walkGround}) {
        if (object) {
            object->SetActive(false);
        }
    }
    if (boardCamera) {
        boardCamera->SetActive(true);
    }
    if (button) {
        button->texture = walkTexture;
    }
    StartCoroutine(BringBackHud());
}

Coroutine WalkModeSwitch::BringBackHud() {
    // Once the finger that left is up, so that tap is not taken by the HUD or the board too.
    co_yield nullptr;
    // Mouse and touches are both polled, so a second finger still down also holds the HUD back.
    while (Input::GetMouseButton(0) || Input::touchCount() > 0) {
        co_yield nullptr;
    }
    // One more frame lets the release itself pass before the HUD is active again.
    co_yield nullptr;
    if (hudRoot) {
        hudRoot->SetActive(true);
    }
    if (editorState) {
        editorState->SetLockSet(false);
    }
}

}  // namespace blockbox
