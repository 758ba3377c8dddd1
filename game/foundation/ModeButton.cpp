/*
 * Turns a mouse press on the button's texture into OnTap, which the derived class supplies. The
 * static helpers find and prepare buttons from outside.
 */
#include "game/foundation/ModeButton.h"

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/GUITexture.h"

namespace blockbox {

using engine::GameObject;
using engine::Ref;

void ModeButton::Update() {
    // The cheap tests come first, so the texture lookup and hit test run only on a frame with a
    // press.
    if (!engine::Input::GetMouseButtonDown(0) || !armed || !available) {
        return;
    }
    Ref<engine::GUITexture> texture = gameObjectPtr()->GetComponent<engine::GUITexture>();
    if (!texture || !texture->enabled() || !texture->HitTest(engine::Input::mousePosition())) {
        return;
    }
    OnTap();
}

Ref<ModeButton> ModeButton::FindByTag(const char* tag) {
    Ref<GameObject> object = GameObject::FindWithTag(tag);
    return object ? object->GetComponent<ModeButton>() : nullptr;
}

void ModeButton::Arm(const Ref<GameObject>& object, bool armed) {
    if (!object) {
        return;
    }
    if (Ref<ModeButton> button = object->GetComponent<ModeButton>()) {
        button->armed = armed;
    }
}

// Only switches the collider on; an object without one is left alone.
void ModeButton::EnableCollider(const Ref<GameObject>& object) {
    if (!object) {
        return;
    }
    if (Ref<engine::BoxCollider> box = object->GetComponent<engine::BoxCollider>()) {
        box->SetEnabled(true);
    }
}

}  // namespace blockbox
