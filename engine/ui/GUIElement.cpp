/*
 * Keeps a list of the active legacy elements and offers the placement helpers they share.
 * Activation adds an element's raw pointer and deactivation removes it, so an element must be
 * deactivated before it is destroyed or the list would dangle.
 */
#include "engine/ui/GUIElement.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {
std::vector<GUIElement*>& Registry() {
    static std::vector<GUIElement*> elements;
    return elements;
}
}  // namespace

void GUIElement::OnActivated() {
    Registry().push_back(this);
}

void GUIElement::OnDeactivated() {
    std::erase(Registry(), this);
}

// This is the live list, in activation order and not sorted by depth; activating or deactivating
// an element while iterating invalidates the iterators.
const std::vector<GUIElement*>& GUIElement::activeElements() {
    return Registry();
}

float GUIElement::depth() const {
    return gameObjectPtr()->transformPtr()->position().z;
}

Rect GUIElement::ViewArea(const Ref<Camera>& camera) {
    if (Camera* view = camera.get()) {
        return view->pixelRect();
    }
    return Rect(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

bool GUIElement::HitTest(const Vector3& screenPoint, const Ref<Camera>& camera) const {
    return GetScreenRect(camera).Contains(Vector2(screenPoint.x, screenPoint.y));
}

}  // namespace engine
