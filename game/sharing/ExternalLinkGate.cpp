/*
 * Guards a link with a swipe in a direction picked at random. Show arms the gate, Update follows
 * the touches while `active` is set, and CheckSwipe judges a finished gesture with GateSwipe and
 * opens the link. touchStart and touchEnd live across frames because a swipe begins and ends in
 * different ones.
 */
#include "game/sharing/ExternalLinkGate.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/kits/UrlOpener.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "game/sharing/GateSwipe.h"
#include "game/sharing/SharingNames.h"

namespace blockbox {

using engine::Input;

void ExternalLinkGate::Start() {
    twoFingersOnly = true;
}

void ExternalLinkGate::Update() {
    if (!active) {
        return;
    }
    // An end is noticed only in a frame with exactly two touches. After a third finger, the next
    // such end skips CheckSwipe and sets twoFingersOnly again, so the gesture after it counts.
    if (Input::touchCount() == 2 && GateSwipe::ScanTouches(touchStart, touchEnd)) {
        touchEnded = true;
    }
    if (Input::touchCount() > 2) {
        twoFingersOnly = false;
    }
    if (touchEnded) {
        touchEnded = false;
        if (twoFingersOnly) {
            CheckSwipe();
        }
        twoFingersOnly = true;
    }
}

void ExternalLinkGate::Show() {
    if (!arrowsContainer) {
        engine::Debug::LogWarning("ExternalLinkGate: no arrows to show");
        return;
    }
    if (gateCollider) {
        gateCollider->SetEnabled(true);
    }
    arrowsContainer->SetActive(true);
    // The range gives 0 to 3: 1 picks left, while 0, 2 and 3 pick right.
    int r = engine::Random::Range(0, 4);
    int child = r == 1 ? 1 : 2;
    direction = r == 1 ? SharingNames::directionLeft : SharingNames::directionRight;
    auto transform = arrowsContainer->transform();
    if (child < transform->childCount()) {
        transform->GetChild(child)->gameObject()->SetActive(true);
    }
    active = true;
}

// A swipe that fails leaves the gate armed with the same arrow, so the player can try again.
void ExternalLinkGate::CheckSwipe() {
    // Vertical swipes against the height, horizontal ones against the width.
    if (!GateSwipe::Passes(GateSwipe::DirectionOfName(direction), touchStart, touchEnd,
                           engine::Screen::width(), engine::Screen::height())) {
        return;
    }
    // The gate closes before the address is checked, so a refused address also ends the attempt.
    HideArrows();
    active = false;
    if (!engine::UrlOpener::IsWebLink(url)) {
        engine::Debug::LogWarning("ExternalLinkGate: not a web address: " + url);
        return;
    }
    engine::UrlOpener::Open(url);
}

void ExternalLinkGate::HideAll() {
    HideArrows();
    active = false;
}

void ExternalLinkGate::HideArrows() {
    if (arrowsContainer) {
        auto transform = arrowsContainer->transform();
        // Switches off every child, so there is no need to remember which arrow Show picked.
        for (int i = 0; i < transform->childCount(); ++i) {
            transform->GetChild(i)->gameObject()->SetActive(false);
        }
        arrowsContainer->SetActive(false);
    }
    if (gateCollider) {
        gateCollider->SetEnabled(false);
    }
}

}  // namespace blockbox
