/*
 * Scales a panel to the screen, eases it to its shown place and, after a tap, eases it back to
 * where it began. Start records that first position and launches Slide to come in; Update launches
 * it again to go out. The arrived flag lets a tap through and closing blocks further ones, so the
 * two slides never move the panel together.
 */
#include "game/foundation/SlidingPanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "engine/ui/GUITexture.h"
#include "game/foundation/SceneLookup.h"
#include "game/foundation/WidgetNames.h"
#include "game/foundation/WidgetNotify.h"

namespace blockbox {

void SlidingPanel::Start() {
    auto texture = GetComponent<engine::GUITexture>();
    engine::Transform& own = *gameObjectPtr()->transformPtr();
    if (texture) {
        const engine::Rect rect = texture->GetScreenRect();
        engine::Vector3 scale = own.localScale();
        // The rect's size is the divisor, so an empty one is skipped. A screen 1000 wide and a
        // rect 100 wide give 450 / 100, a scale of 4.5.
        if (rect.width > 0.0f && rect.height > 0.0f) {
            scale.x = engine::Screen::width() * 0.45f / rect.width;
            scale.y = engine::Screen::height() * 0.97f / rect.height;
            own.SetLocalScale(scale);
        }
    }
    startPosition = own.position();
    if (auto holder = engine::GameObject::FindWithTag(WidgetNames::panelNotifyTag)) {
        if (WidgetNotify* notify = FindOnObject<WidgetNotify>(*holder)) {
            notifyTarget = engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(notify));
        }
    }
    StartCoroutine(Slide(false, shownTarget));
}

void SlidingPanel::Update() {
    if (engine::Input::GetMouseButtonDown(0) && arrived && !closing) {
        closing = true;
        StartCoroutine(Slide(true, startPosition));
    }
}

engine::Coroutine SlidingPanel::Slide(bool close, engine::Vector3 target) {
    engine::Transform& own = *gameObjectPtr()->transformPtr();
    auto step = [&] {
        // Each step covers a share of the distance left: at speed 7.5, a 0.02 s frame gives 0.15.
        // The clamp stops a long frame from overshooting.
        const float t = engine::Mathf::Clamp01(speed * engine::Time::deltaTime());
        own.SetPosition(engine::Vector3::Lerp(own.position(), target, t));
    };
    if (!close) {
        while (engine::Vector3::Distance(own.position(), target) > 0.01f) {
            step();
            co_yield nullptr;
        }
        own.SetPosition(target);
        arrived = true;
        co_return;
    }
    auto texture = GetComponent<engine::GUITexture>();
    const float height = static_cast<float>(engine::Screen::height());
    // This ends once the top edge is below the screen, so startPosition must lie that low.
    while (texture && height > 0.0f && texture->GetScreenRect().yMax() / height >= 0.0f) {
        step();
        co_yield nullptr;
    }
    own.SetPosition(target);
    if (auto* notify = dynamic_cast<WidgetNotify*>(notifyTarget.get())) {
        notify->Notify();
    }
    engine::Destroy(gameObject());
}

}  // namespace blockbox
