/*
 * Keeps one shared list of lights, joined on activation and left on deactivation or destruction,
 * and picks the main directional light from it.
 */
#include "engine/render/Light.h"

namespace engine {

namespace {
detail::ComponentList<Light>& lights() {
    // Never deleted, so lights destroyed at program exit can still reach it.
    static auto* list = new detail::ComponentList<Light>();
    return *list;
}
}  // namespace

Light::~Light() {
    lights().Remove(listSlot_);
}

void Light::OnActivated() {
    lights().Add(this, listSlot_);
}

void Light::OnDeactivated() {
    lights().Remove(listSlot_);
}

const std::vector<Light*>& Light::activeLights() {
    return lights().items();
}

Light* Light::mainDirectional() {
    Light* best = nullptr;
    for (Light* light : lights().items()) {
        if (light->type != LightType::Directional) {
            continue;
        }
        // On equal brightness the earlier light in the list stays.
        if (!best || light->intensity * light->color.grayscale() >
                         best->intensity * best->color.grayscale()) {
            best = light;
        }
    }
    return best;
}

}  // namespace engine
