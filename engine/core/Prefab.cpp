/*
 * Makes object trees in two ways: by running a prefab's builder or by copying a live tree. Both
 * work inside a deferral scope, place the root, and let the components wake when the scope closes,
 * before the caller gets the handle. The public overloads just choose the arguments; a null
 * position or rotation pointer means leave it as built.
 */
#include "engine/core/Prefab.h"

#include "engine/core/Debug.h"
#include "engine/core/World.h"

namespace engine {

Prefab::Prefab(NewKey key, std::string prefabName, Builder build)
    : Object(key), builder(std::move(build)) {
    name = std::move(prefabName);
}

namespace {

// Keeps waking deferred for the scope, so the whole tree wakes once it is complete.
struct DeferAwake {
    DeferAwake() { World::Get().objects().BeginDeferAwake(); }
    // Runs on a throw as well, so the deferral depth stays balanced.
    ~DeferAwake() { World::Get().objects().EndDeferAwake(); }
};

void Place(GameObject& object, const Vector3* position, const Quaternion* rotation,
           Transform* parent, bool worldSpace) {
    Transform* transform = object.transformPtr();
    // The parent is set first, so a given position or rotation is applied under the final parent.
    if (parent) {
        transform->SetParent(Ref<Transform>(parent), worldSpace);
    }
    if (position) {
        transform->SetPosition(*position);
    }
    if (rotation) {
        transform->SetRotation(*rotation);
    }
}

Ref<GameObject> Build(const Ref<Prefab>& prefab, const Vector3* position,
                      const Quaternion* rotation, Transform* parent, bool worldSpace) {
    if (!prefab) {
        throw NullReferenceException("Instantiate: the prefab is null");
    }
    // Declared outside the scope because waking happens at its closing brace; if that destroys the
    // object, the returned Ref compares equal to null.
    Ref<GameObject> root;
    {
        DeferAwake defer;
        // A missing builder and one that returns null end in the same error.
        root = prefab->builder ? prefab->builder() : Ref<GameObject>();
        if (!root) {
            throw std::runtime_error("Prefab " + prefab->name + " built nothing");
        }
        root->name = prefab->name;
        Place(*root, position, rotation, parent, worldSpace);
    }
    return root;
}

// Copies one object, then its children depth first, and records each original with its copy in
// map. The caller must hold waking deferred, or components would wake before their references are
// remapped.
GameObject* CloneTree(const GameObject& original, Transform* parent, CloneMap& map,
                      std::vector<Component*>& copies) {
    GameObject* copy = World::Get().objects().Create(original.name);
    copy->tag = original.tag;
    copy->layer = original.layer;
    copy->isStatic = original.isStatic;
    map[&original] = copy;
    Transform* transform = copy->transformPtr();
    const Transform* source = original.transformPtr();
    map[source] = transform;
    if (parent) {
        transform->SetParent(Ref<Transform>(parent), false);
    }
    transform->SetLocalPosition(source->localPosition());
    transform->SetLocalRotation(source->localRotation());
    transform->SetLocalScale(source->localScale());
    for (const auto& component : original.components()) {
        // Create already gave the copy a transform, and its values are set above.
        if (component.get() == source) {
            continue;
        }
        Ref<Component> cloned = copy->AddClonedComponent(*component);
        if (cloned) {
            map[component.get()] = cloned.get();
            copies.push_back(cloned.get());
        }
    }
    for (Transform* child : source->children()) {
        CloneTree(*child->gameObjectPtr(), transform, map, copies);
    }
    // Set last, with components and children in place. Components of an inactive copy stay pending
    // when the scope closes.
    copy->SetActive(original.activeSelf());
    return copy;
}

Ref<GameObject> Clone(const Ref<GameObject>& original, const Vector3* position,
                      const Quaternion* rotation, Transform* parent, bool worldSpace) {
    if (!original) {
        throw NullReferenceException("Instantiate: the original is null");
    }
    Ref<GameObject> root;
    {
        DeferAwake defer;
        CloneMap map;
        std::vector<Component*> copies;
        // No parent yet, so the copy stays out of the tree being walked even if the requested
        // parent is inside the original.
        GameObject* copy = CloneTree(*original, nullptr, map, copies);
        // The clone starts where the original is in the world.
        copy->transformPtr()->SetPosition(original->transform()->position());
        copy->transformPtr()->SetRotation(original->transform()->rotation());
        copy->name = original->name + " (Clone)";
        // Done after the whole tree is copied, since a component may refer to an object copied
        // later than itself.
        for (Component* component : copies) {
            component->RemapReferences(map);
        }
        root = Ref<GameObject>(copy);
        // A given position counts as world space whatever the flag says; worldSpace matters just
        // for a parent without a position.
        Place(*copy, position, rotation, parent, parent ? (position ? true : worldSpace) : true);
    }
    return root;
}

}  // namespace

Ref<GameObject> Instantiate(const Ref<Prefab>& prefab) {
    return Build(prefab, nullptr, nullptr, nullptr, true);
}

Ref<GameObject> Instantiate(const Ref<Prefab>& prefab, const Vector3& position,
                            const Quaternion& rotation, const Ref<Transform>& parent) {
    return Build(prefab, &position, &rotation, parent.get(), true);
}

// A null or destroyed parent arrives as nullptr, and Place then leaves the parent alone.
Ref<GameObject> Instantiate(const Ref<Prefab>& prefab, const Ref<Transform>& parent,
                            bool instantiateInWorldSpace) {
    return Build(prefab, nullptr, nullptr, parent.get(), instantiateInWorldSpace);
}

Ref<GameObject> Instantiate(const Ref<GameObject>& original) {
    return Clone(original, nullptr, nullptr, nullptr, true);
}

Ref<GameObject> Instantiate(const Ref<GameObject>& original, const Vector3& position,
                            const Quaternion& rotation, const Ref<Transform>& parent) {
    return Clone(original, &position, &rotation, parent.get(), true);
}

Ref<GameObject> Instantiate(const Ref<GameObject>& original, const Ref<Transform>& parent,
                            bool instantiateInWorldSpace) {
    return Clone(original, nullptr, nullptr, parent.get(), instantiateInWorldSpace);
}

}  // namespace engine
