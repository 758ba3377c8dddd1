/*
 * Looks up its partner objects by tag at start and, on a click, switches them in a fixed order:
 * gate, own collider and parent's renderer, target collider, buttons. A partner the scene lacks is
 * passed over.
 */
#include "game/foundation/TagVisibility.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "game/foundation/FoundationNames.h"

namespace blockbox {
namespace {

using engine::GameObject;
using F = FoundationNames;

void DisableCollider(const engine::Ref<GameObject>& object) {
    if (object) {
        if (auto collider = object->GetComponent<engine::Collider>()) {
            collider->SetEnabled(false);
        }
    }
}

}  // namespace

void TagVisibility::Start() {
    target = GameObject::FindWithTag(F::modeTargetTag);
    modeButtons = {GameObject::FindWithTag(F::modeButtonBTag),
                   GameObject::FindWithTag(F::shareButtonTag),
                   GameObject::FindWithTag(F::modeButtonATag)};
    gate = GameObject::FindWithTag(F::modeGateTag);
}

void TagVisibility::OnMouseDown() {
    if (gate) {
        gate->SendMessage(F::clearGateMessage);
    }
    // This makes the item one-shot, as mouse clicks reach an object through its collider.
    DisableCollider(gameObject());
    // The renderer to hide sits on the parent, so an object without a parent skips this step.
    if (engine::Transform* parent = gameObjectPtr()->transformPtr()->parentPtr()) {
        if (auto renderer = parent->gameObjectPtr()->GetComponent<engine::Renderer>()) {
            renderer->SetEnabled(false);
        }
    }
    DisableCollider(target);
    for (const auto& button : modeButtons) {
        if (button) {
            button->SendMessage(F::makeAvailableMessage);
        }
    }
}

}  // namespace blockbox
