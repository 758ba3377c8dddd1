/*
 * Collects tagged objects once in Start, then compares the screen width on each Update and
 * rescales them when it has changed. Objects tagged after Start are not picked up.
 */
#include "game/foundation/AspectScaler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include "engine/core/Screen.h"
#include "game/foundation/WidgetNames.h"

namespace blockbox {

void AspectScaler::Start() {
    lastWidth = static_cast<float>(engine::Screen::width());
    for (const char* tag : WidgetNames::aspectButtonTags) {
        // Takes one object for each of these tags, whereas the group tag below brings in all of
        // its objects.
        if (auto object = engine::GameObject::FindWithTag(tag)) {
            targets.push_back(object);
        }
    }
    for (const auto& object :
         engine::GameObject::FindGameObjectsWithTag(WidgetNames::aspectGroupTag)) {
        targets.push_back(object);
    }
}

void AspectScaler::Update() {
    const float width = static_cast<float>(engine::Screen::width());
    if (width != lastWidth) {
        Rescale();
        lastWidth = width;
    }
}

void AspectScaler::Rescale() {
    const float height = static_cast<float>(engine::Screen::height());
    // Guards the division below against a height of zero.
    if (!(height > 0.0f)) {
        return;
    }
    aspect = static_cast<float>(engine::Screen::width()) / height;
    for (const auto& target : targets) {
        // A target may be gone by now, as the list is filled only at start.
        if (!target) {
            continue;
        }
        engine::Transform& place = *target->transformPtr();
        engine::Vector3 scale = place.localScale();
        // Derived from x, which is left alone, so repeated calls do not add up. At 1920 by 1080 an
        // x scale of 0.9 gives a y scale of 1.6.
        scale.y = scale.x * aspect;
        place.SetLocalScale(scale);
    }
}

}  // namespace blockbox
