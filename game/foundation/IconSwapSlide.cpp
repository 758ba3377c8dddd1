/*
 * Runs the icon's flight as a coroutine, one step a frame, from startPosition to flyTarget. The
 * texture is set before the first step and cleared only after the icon is back at its start.
 */
#include "game/foundation/IconSwapSlide.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "engine/ui/GUITexture.h"
#include "game/foundation/SceneLookup.h"
#include "game/foundation/WidgetNames.h"
#include "game/foundation/WidgetNotify.h"

namespace blockbox {

engine::Coroutine IconSwapSlide::SwapAndSlide(engine::Ref<engine::Texture> texture) {
    auto own = GetComponent<engine::GUITexture>();
    if (own) {
        own->texture = texture;
    }
    currentTarget = flyTarget;
    engine::Transform& place = *gameObjectPtr()->transformPtr();
    place.SetPosition(startPosition);
    while (engine::Vector3::Distance(place.position(), currentTarget) > 0.005f) {
        // At a speed of 3.5 and a frame of 0.02 s, t is 0.07: each frame covers 7% of what is
        // left, so the icon slows down and the loop has to end at a small distance. The clamp
        // keeps a long frame from overshooting.
        const float t = engine::Mathf::Clamp01(speed * engine::Time::deltaTime());
        place.SetPosition(engine::Vector3::Lerp(place.position(), currentTarget, t));
        co_yield nullptr;
    }
    place.SetPosition(startPosition);
    if (own) {
        own->texture = nullptr;
    }
    if (auto holder = engine::GameObject::FindWithTag(WidgetNames::iconNotifyTag)) {
        if (WidgetNotify* notify = FindOnObject<WidgetNotify>(*holder)) {
            notify->Notify();
        }
    }
}

}  // namespace blockbox
