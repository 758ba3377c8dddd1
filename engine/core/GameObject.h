/*
 * Declares the scene object and holds the template code that adds and finds components by type.
 * AddComponent records the type's name and a way to copy it, then hands the component to
 * AttachComponent, which stores and announces it. The typed lookups test each stored component
 * with dynamic_cast, and the child and parent versions walk the Transform tree while heeding
 * active state. Component's own lookups are defined at the end and forward to the object that
 * holds the component.
 */
#pragma once
// A named object in the scene: it owns a Transform and its other components.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Tag.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"

namespace engine {

// The values index the name table in CreatePrimitive, so a new shape needs a name at the same
// position there.
enum class PrimitiveType { Cube, Sphere, Quad, Plane, Capsule, Cylinder };

// The constructor is private, so objects come from Create or a friend. Whoever builds one must set
// transform_ before it is used, because the methods here do not check it.
class GameObject final : public Object {
public:
    // A new active object at the origin of the active scene.
    static Ref<GameObject> Create(std::string name = "New Game Object");
    ~GameObject() override;

    // Initialised before the members declared below it, so Tag's constructor must not read those
    // through the pointer it gets.
    Tag tag{this};
    // 0..31; layer 2 is left out of ray casts.
    int layer = 0;
    bool isStatic = false;

    // A handle that can tell when the transform is gone, unlike the raw pointer from transformPtr.
    Ref<Transform> transform() const { return Ref<Transform>(transform_); }
    Transform* transformPtr() const { return transform_; }

    void SetActive(bool active);
    // The object's own flag, whatever its parents' state; activeInHierarchy tells whether it is
    // really active.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    bool CompareTag(std::string_view other) const { return tag == other; }

    // The arguments go to T's constructor. OnAttached has already run when the Ref comes back.
    template <class T, class... Args>
    Ref<T> AddComponent(Args&&... args);
    // Returns the first match in the order of attachment, or an empty Ref. T may be a base class,
    // which then matches any component derived from it.
    template <class T>
    Ref<T> GetComponent() const;
    // By class name without namespace ("BuildPiece").
    Ref<Component> GetComponent(std::string_view typeName) const;
    template <class T>
    std::vector<Ref<T>> GetComponents() const;
    // Looks at this object first, then depth first through its children.
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const;
    // Starts with this object and climbs to the root, passing over inactive objects.
    template <class T>
    Ref<T> GetComponentInParent() const;
    // Adding a component may reallocate this list, so do not hold iterators into it across code
    // that can add one.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the named method on every behaviour of the object that defines it.
    void SendMessage(const std::string& methodName) const;
    // Like SendMessage, but also reaches the active objects below this one.
    void BroadcastMessage(const std::string& methodName) const;

    // An active object by name, or by path from a root ("Board/Camera").
    static Ref<GameObject> Find(std::string_view name);
    static Ref<GameObject> FindWithTag(std::string_view tag);
    static Ref<GameObject> FindGameObjectWithTag(std::string_view tag) { return FindWithTag(tag); }
    // Active objects with the tag, in creation order.
    static std::vector<Ref<GameObject>> FindGameObjectsWithTag(std::string_view tag);
    // How many FindGameObjectsWithTag would return, without making the list.
    static std::size_t CountWithTag(std::string_view tag);
    // Grows whenever any object's tag changes.
    static std::uint64_t TagVersion();
    // A primitive shape with a mesh, a renderer and a collider where those systems exist.
    static Ref<GameObject> CreatePrimitive(PrimitiveType type);
    using PrimitiveFactory = void (*)(GameObject& object, PrimitiveType type);
    // Takes a plain function pointer, so a lambda with captures does not fit. Passing null brings
    // back the empty object with its warning.
    static void SetPrimitiveFactory(PrimitiveFactory factory);

    bool dontDestroyOnLoad() const { return dontDestroyOnLoad_; }
    // Marks this object alone; DontDestroyOnLoad calls it on the root of the tree.
    void KeepAcrossLoads() { dontDestroyOnLoad_ = true; }
    // Engine side: attaches a copy of another object's component (cloning).
    Ref<Component> AddClonedComponent(const Component& original);
    std::uint64_t creationOrder() const { return creationOrder_; }

protected:
    // Replaces the asset behaviour of Object: scene objects go through the destroy queue instead
    // of ending their life on the spot.
    void RequestDestroy(bool immediate) override;

private:
    friend class ObjectTable;
    friend class DestroyQueue;
    friend class Transform;
    friend class Component;
    friend class TagIndex;
    GameObject() = default;

    void AttachComponent(std::unique_ptr<Component> component);
    // Must follow any change to activeSelf_ or to the parent, or activeInHierarchy_ goes stale.
    void RefreshActive();

    // The walk behind both child lookups. With firstOnly, `out` must start empty, since a filled
    // list is the sign to stop.
    template <class T>
    void CollectInChildren(std::vector<Ref<T>>& out, bool includeInactive, bool firstOnly) const;

    // Owns the components; their order decides which match a lookup returns first.
    std::vector<std::unique_ptr<Component>> components_;
    Transform* transform_ = nullptr;
    bool activeSelf_ = true;
    // Result of the own flag and all ancestors, kept so that lookups need not climb the tree.
    // Writing it outside RefreshActive would skip the callbacks and the tag counts.
    bool activeInHierarchy_ = true;
    bool dontDestroyOnLoad_ = false;
    // Set when the end-of-frame destruction is queued, while the object is still alive.
    bool destroyQueued_ = false;
    std::uint64_t creationOrder_ = 0;
    std::size_t tableIndex_ = 0;  // place in the object table
};

// ---- templates ---------------------------------------------------------------------

template <class T, class... Args>
Ref<T> GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    static_assert(!std::is_same_v<T, Transform>, "every object already has a Transform");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    // Goes through the base type so that a member of the same name in T cannot hide these fields.
    Component* base = raw;
    base->typeName_ = detail::ShortTypeName(typeid(T));
    // Types that cannot be copied leave cloner_ unset, and AddClonedComponent then leaves them
    // out. The cast relies on this cloner being stored on a component made as exactly T.
    if constexpr (std::is_copy_constructible_v<T>) {
        base->cloner_ = [](const Component& original) -> std::unique_ptr<Component> {
            return std::make_unique<T>(static_cast<const T&>(original));
        };
    }
    AttachComponent(std::move(component));
    return Ref<T>(raw);
}

template <class T>
Ref<T> GameObject::GetComponent() const {
    for (const auto& component : components_) {
        if (T* match = dynamic_cast<T*>(component.get())) {
            return Ref<T>(match);
        }
    }
    return {};
}

template <class T>
std::vector<Ref<T>> GameObject::GetComponents() const {
    std::vector<Ref<T>> result;
    for (const auto& component : components_) {
        if (T* match = dynamic_cast<T*>(component.get())) {
            result.emplace_back(match);
        }
    }
    return result;
}

template <class T>
void GameObject::CollectInChildren(std::vector<Ref<T>>& out, bool includeInactive,
                                   bool firstOnly) const {
    // An inactive object ends the whole branch, because everything below it is inactive too.
    if (!includeInactive && !activeInHierarchy_) {
        return;
    }
    for (const auto& component : components_) {
        if (T* match = dynamic_cast<T*>(component.get())) {
            out.emplace_back(match);
            if (firstOnly) {
                return;
            }
        }
    }
    for (Transform* child : transform_->children()) {
        child->gameObjectPtr()->CollectInChildren(out, includeInactive, firstOnly);
        // Stops the siblings' walk once a deeper call has found its match.
        if (firstOnly && !out.empty()) {
            return;
        }
    }
}

template <class T>
Ref<T> GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<Ref<T>> found;
    CollectInChildren(found, includeInactive, true);
    return found.empty() ? Ref<T>() : found.front();
}

template <class T>
std::vector<Ref<T>> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<Ref<T>> found;
    CollectInChildren(found, includeInactive, false);
    return found;
}

template <class T>
Ref<T> GameObject::GetComponentInParent() const {
    for (const Transform* at = transform_; at; at = at->parentPtr()) {
        GameObject* owner = at->gameObjectPtr();
        // Goes on upward instead of giving up: a piece switched off by its own flag may still have
        // an active parent, and that parent's component is then found.
        if (!owner->activeInHierarchy_) {
            continue;
        }
        if (auto found = owner->GetComponent<T>()) {
            return found;
        }
    }
    return {};
}

// These forwarders stand here because they need the full GameObject. They use gameObject_, which
// AttachComponent sets, so a component must not call them from its constructor.
template <class T>
Ref<T> Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
Ref<T> Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
Ref<T> Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}
template <class T>
std::vector<Ref<T>> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
std::vector<Ref<T>> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
