#pragma once
// Finding a scene object's component by the object's name or tag, the way nearly every
// component caches its collaborators at start. Null when the object or the component is
// missing; the caller decides whether that is fatal.
#include <string>

#include "engine/core/GameObject.h"

namespace blockbox {

template <class T>
engine::Ref<T> ComponentOfNamed(const std::string& objectName) {
    auto holder = engine::GameObject::Find(objectName);
    return holder ? holder->GetComponent<T>() : engine::Ref<T>();
}

template <class T>
engine::Ref<T> ComponentOfTagged(const std::string& tag) {
    auto holder = engine::GameObject::FindWithTag(tag);
    return holder ? holder->GetComponent<T>() : engine::Ref<T>();
}

// The first component of the object that is a T (T may be an interface).
template <class T>
T* FindOnObject(const engine::GameObject& object) {
    for (const auto& component : object.components()) {
        if (T* match = dynamic_cast<T*>(component.get())) {
            return match;
        }
    }
    return nullptr;
}

}  // namespace blockbox
