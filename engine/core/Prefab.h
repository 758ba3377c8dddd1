#pragma once
// A prefab is a builder function that makes an object tree; Instantiate runs it (or
// clones a live object) and wakes the result as one unit.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Prefab : public Object {
public:
    using Builder = std::function<Ref<GameObject>()>;
    Prefab(NewKey key, std::string prefabName, Builder builder);
    Prefab(const Prefab&) = delete;

    Builder builder;
};

// Runs the prefab's builder; the copy is named after the prefab.
Ref<GameObject> Instantiate(const Ref<Prefab>& prefab);
Ref<GameObject> Instantiate(const Ref<Prefab>& prefab, const Vector3& position,
                            const Quaternion& rotation, const Ref<Transform>& parent = nullptr);
Ref<GameObject> Instantiate(const Ref<Prefab>& prefab, const Ref<Transform>& parent,
                            bool instantiateInWorldSpace = false);

// Clones a live object with its children and components; the clone's name ends in
// " (Clone)". References inside the tree are pointed at the copies by RemapReferences.
Ref<GameObject> Instantiate(const Ref<GameObject>& original);
Ref<GameObject> Instantiate(const Ref<GameObject>& original, const Vector3& position,
                            const Quaternion& rotation, const Ref<Transform>& parent = nullptr);
Ref<GameObject> Instantiate(const Ref<GameObject>& original, const Ref<Transform>& parent,
                            bool instantiateInWorldSpace = false);

// Clones the component's object and returns the copy's matching component.
template <class T>
requires std::is_base_of_v<Component, T> Ref<T> Instantiate(const Ref<T>& original) {
    if (!original) {
        throw NullReferenceException("Instantiate: the original is null");
    }
    Ref<GameObject> copy = Instantiate(original->gameObject());
    auto originals = original->gameObject()->template GetComponents<T>();
    auto copies = copy->template GetComponents<T>();
    for (std::size_t i = 0; i < originals.size() && i < copies.size(); ++i) {
        if (originals[i] == original) {
            return copies[i];
        }
    }
    return copy->template GetComponent<T>();
}

}  // namespace engine
