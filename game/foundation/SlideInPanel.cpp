/*
 * Slides a panel between a place off the left side and one at the top of the screen. Show and Hide
 * set the shared target and restart one coroutine, which moves the panel each frame until it
 * arrives. Update watches for taps only while the panel is shown.
 */
#include "game/foundation/SlideInPanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/GUITexture.h"
#include "game/foundation/EditorState.h"
#include "game/foundation/FoundationNames.h"
#include "game/foundation/SceneLookup.h"
#include "game/foundation/WidgetNames.h"

namespace blockbox {

void SlideInPanel::Start() {
    editorState = ComponentOfNamed<EditorState>(FoundationNames::managerObjectName);
    busyObject = engine::GameObject::FindWithTag(WidgetNames::slidePanelTag);
}

void SlideInPanel::Update() {
    if (!shown || !engine::Input::GetMouseButtonDown(0)) {
        return;
    }
    auto own = GetComponent<engine::GUITexture>();
    // Without a GUITexture there is no area to test, so taps never hide the panel.
    if (own && !own->HitTest(engine::Input::mousePosition())) {
        Hide();
    }
}

void SlideInPanel::Show() {
    shown = true;
    target = engine::Vector3(0.5f, 0.933f, 1.0f);
    // The previous slide must end first, or two routines would move the panel in the same frame.
    StopCoroutine(slide_);
    slide_ = StartCoroutine(SlideRoutine());
}

void SlideInPanel::Hide() {
    shown = false;
    target = engine::Vector3(-0.5f, 0.933f, 1.0f);
    StopCoroutine(slide_);
    slide_ = StartCoroutine(SlideRoutine());
    if (editorState) {
        // Started alongside the slide, so it does not wait for the panel to leave.
        StartCoroutine(editorState->EnableControls());
    }
}

engine::Coroutine SlideInPanel::SlideRoutine() {
    if (busyObject) {
        for (const auto& component : busyObject->components()) {
            if (auto* behaviour = dynamic_cast<engine::Behaviour*>(component.get())) {
                behaviour->SetEnabled(false);
                // Only the first Behaviour in component order is disabled, on every slide, in or
                // out.
                break;
            }
        }
    }
    engine::Transform& own = *gameObjectPtr()->transformPtr();
    while (true) {
        const engine::Vector3 position = own.position();
        const float d = engine::Vector3::Distance(position, target);
        // Written as a negation so that a NaN distance also ends the loop.
        if (!(d > arriveDistance)) {
            own.SetPosition(target);
            co_return;
        }
        // Clamped to the distance left: a long frame lands on the target, never past it.
        const float step = std::min(speed * engine::Time::deltaTime(), d);
        // At speed 3, frames of 0.02 seconds move 0.06 each: a slide of 1.0 takes 16 moves, then
        // the last 0.04 is within arriveDistance and snaps.
        own.SetPosition(position + (target - position).normalized() * step);
        co_yield nullptr;
    }
}

}  // namespace blockbox
