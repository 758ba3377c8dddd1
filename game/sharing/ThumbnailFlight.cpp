/*
 * Animates a saved picture shrinking into a toolbar button, then makes that button swell and
 * settle, as one coroutine. Each phase runs only if its object exists and stops early if the
 * object disappears, and the closing callback follows in either case.
 */
#include "game/sharing/ThumbnailFlight.h"

#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/GUITexture.h"

namespace blockbox {

using engine::Vector3;

engine::Coroutine ThumbnailFlight::Fly(engine::Ref<engine::GameObject> thumbnail,
                                       FlightSettings settings, std::function<void()> done) {
    if (thumbnail) {
        auto shown = thumbnail->GetComponent<engine::GUITexture>();
        if (shown) {
            shown->SetEnabled(true);
        }
        auto transform = thumbnail->transform();
        // The starting distance is the measure for the scale: from 0.8 away, a frame that leaves
        // 0.6 gives 0.75. The floor keeps the divisor above zero.
        float d0 = std::max(Vector3::Distance(transform->position(), settings.target), 1e-6f);
        Vector3 nextScale(1, 1, 1);
        // Each step covers only a share of the remaining way, so the target is approached but not
        // reached, and the loop needs a tolerance to end. The thumbnail is tested each time
        // because it can be destroyed between frames.
        while (thumbnail && Vector3::Distance(transform->position(), settings.target) > 0.05f) {
            transform->SetPosition(Vector3::Lerp(transform->position(), settings.target,
                                                 settings.flySpeed * engine::Time::deltaTime()));
            transform->SetLocalScale(nextScale);
            float d = Vector3::Distance(transform->position(), settings.target);
            // The new scale is applied on the next pass, so the first frame of the flight still
            // shows full size.
            nextScale = Vector3(d / d0, d / d0, 1);
            co_yield nullptr;
        }
        if (thumbnail) {
            transform->SetPosition(Vector3(0.5f, 0.5f, 0));
            transform->SetLocalScale(Vector3(1, 1, 1));
            if (shown) {
                shown->SetEnabled(false);
            }
        }
    }
    if (auto button = engine::GameObject::FindWithTag(settings.buttonTag)) {
        auto transform = button->transform();
        Vector3 rest = transform->localScale();
        Vector3 big = rest + settings.grow;
        // Only x is measured, so grow.x must exceed 0.01 for a visible pulse. With grow.x 0.2,
        // pulse 5 and frames of 0.02 s, each frame closes a tenth of the gap and the swelling
        // takes 29 frames.
        while (button && big.x - transform->localScale().x > 0.01f) {
            transform->SetLocalScale(Vector3::Lerp(transform->localScale(), big,
                                                   settings.pulse * engine::Time::deltaTime()));
            co_yield nullptr;
        }
        while (button && transform->localScale().x - rest.x > 0.01f) {
            transform->SetLocalScale(Vector3::Lerp(transform->localScale(), rest,
                                                   settings.pulse * engine::Time::deltaTime()));
            co_yield nullptr;
        }
        if (button) {
            // Setting the exact resting scale removes the last remainder of up to 0.01, which
            // would otherwise add up over repeated flights.
            transform->SetLocalScale(rest);
        }
    }
    if (done) {
        done();
    }
}

}  // namespace blockbox
