/*
 * Makes one canvas element per call: a new object with a RectTransform, put under the given parent
 * and then laid out.
 */
#pragma once
// The level screens' canvas elements: a named object under `parent` placed by its anchors,
// offset and size.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace blockbox {

class UiRect {
public:
    UiRect() = delete;

    static engine::Ref<engine::RectTransform> Create(const engine::Ref<engine::Transform>& parent,
                                                     const std::string& name,
                                                     engine::Vector2 anchorMin,
                                                     engine::Vector2 anchorMax,
                                                     engine::Vector2 position,
                                                     engine::Vector2 size) {
        engine::Ref<engine::GameObject> object = engine::GameObject::Create(name);
        engine::Ref<engine::RectTransform> rect = object->AddComponent<engine::RectTransform>();
        // Parented before the layout is set, so the anchors, offset and size below have the last
        // word on where the element sits.
        object->transformPtr()->SetParent(parent, false);
        rect->SetAnchorMin(anchorMin);
        rect->SetAnchorMax(anchorMax);
        rect->SetAnchoredPosition(position);
        // With equal anchors this is the element's whole size; with anchors apart it is added to
        // the span between them.
        rect->SetSizeDelta(size);
        return rect;
    }
};

}  // namespace blockbox
