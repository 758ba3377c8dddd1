/*
 * Arms itself with a random arrow and waits for a matching two-finger swipe before letting the
 * caller go on. Show sets the state, Update feeds touches to GateSwipe while the gate is armed,
 * and CheckSwipe disarms it and calls onPassed. The handler has to be set before the swipe
 * succeeds, since a pass with no handler is logged and lost. The arrow's name ties the steps
 * together: it gives the wanted direction and finds the object to hide.
 */
#include "game/sharing/SwipeArrowGate.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "game/sharing/GateSwipe.h"

namespace blockbox {

using engine::Input;

void SwipeArrowGate::Start() {
    // Each start overwrites the pointer, so with several gates the one started last holds it;
    // OnDestroy therefore clears it only for the holder.
    instance = GetComponent<SwipeArrowGate>();
    StartCoroutine(BuildArrowIndex());
}

void SwipeArrowGate::OnDestroy() {
    if (instance.get() == this) {
        instance = nullptr;
    }
}

engine::Coroutine SwipeArrowGate::BuildArrowIndex() {
    for (const auto& arrow : arrows) {
        if (arrow) {
            // Names have to be unique, because a second arrow of the same name replaces the first
            // in the index.
            arrowsByName[arrow->name] = arrow;
        }
    }
    co_yield nullptr;
}

void SwipeArrowGate::Show() {
    int r = engine::Random::Range(0, 4);
    // Draws 0 and 2 give arrow 2, draws 1 and 3 give arrow 3, so arrows 0 and 1 are never chosen.
    int index = r == 1 ? 3 : r == 0 ? 2 : r;
    // A missing arrow leaves the gate as it was, so it is not armed without something to show.
    if (index >= static_cast<int>(arrows.size()) || !arrows[index]) {
        engine::Debug::LogWarning("SwipeArrowGate: no arrow " + std::to_string(index));
        return;
    }
    active = true;
    arrows[index]->SetActive(true);
    arrowName = arrows[index]->name;
    shown = true;
}

void SwipeArrowGate::Update() {
    if (!active || Input::touchCount() != 2) {
        return;
    }
    // Start and end are fields, so the values survive from one frame's scan to the next.
    if (GateSwipe::ScanTouches(touchStart, touchEnd)) {
        CheckSwipe();
    }
}

bool SwipeArrowGate::SwipePasses(const std::string& name, const engine::Vector3& start,
                                 const engine::Vector3& end, int width, int height) {
    // Vertical swipes against the width, horizontal ones against the height.
    return GateSwipe::Passes(GateSwipe::DirectionOfName(name), start, end, height, width);
}

void SwipeArrowGate::CheckSwipe() {
    if (!SwipePasses(arrowName, touchStart, touchEnd, engine::Screen::width(),
                     engine::Screen::height())) {
        return;
    }
    // The gate is disarmed before the handler runs, so the same swipe cannot pass twice and a
    // handler may call Show again.
    shown = false;
    active = false;
    passed = false;
    auto arrow = arrowsByName.find(arrowName);
    if (arrow != arrowsByName.end() && arrow->second) {
        arrow->second->SetActive(false);
    }
    if (!onPassed) {
        engine::Debug::LogWarning("SwipeArrowGate: passed with nobody to tell");
        return;
    }
    onPassed();
}

void SwipeArrowGate::HideAll() {
    shown = false;
    active = false;
    StartCoroutine(HideAllRoutine(), "HideAllRoutine");
}

engine::Coroutine SwipeArrowGate::HideAllRoutine() {
    co_yield engine::WaitForSeconds(0.25f);
    // All arrows are switched off, so the routine need not know which one was showing.
    for (const auto& arrow : arrows) {
        if (arrow) {
            arrow->SetActive(false);
        }
    }
}

}  // namespace blockbox
