/*
 * Creates named UI objects pinned to their parent's bottom left corner.
 */
#include "app/workshop/UiPlacement.h"

#include "engine/ui/RectTransform.h"

namespace blockbox {

using namespace engine;

Ref<GameObject> PlaceUi(const Ref<Transform>& parent, const std::string& name, Vector2 centre,
                        Vector2 size) {
    Ref<GameObject> object = GameObject::Create(name);
    object->transform()->SetParent(parent, false);
    Ref<RectTransform> rect = RectTransform::Ensure(*object);
    // With both anchors on the same corner the size delta is the full size, whatever the parent's
    // size.
    rect->SetAnchorMin(Vector2(0, 0));
    rect->SetAnchorMax(Vector2(0, 0));
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(centre);
    return object;
}

}  // namespace blockbox
