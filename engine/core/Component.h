#pragma once
// Base of everything attached to a game object.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

// Maps originals to their copies while a live hierarchy is cloned.
using CloneMap = std::unordered_map<const Object*, Object*>;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    Ref<GameObject> gameObject() const;
    Ref<Transform> transform() const;
    GameObject* gameObjectPtr() const { return gameObject_; }
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    // Meaningful on behaviours, renderers and colliders; a plain component is always enabled.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and awake.
    bool isActiveAndEnabled() const { return active_; }

    template <class T>
    Ref<T> GetComponent() const;
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    Ref<T> GetComponentInParent() const;
    template <class T>
    std::vector<Ref<T>> GetComponents() const;
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const;

    std::string typeName() const override;
    // typeName() == name, without copying the name.
    bool HasTypeName(std::string_view name) const;

    // Engine side: hooks for the systems that track components (physics, rendering).
    // Activated runs when the component becomes enabled on an active object (after Awake),
    // Deactivated when either stops being true, Detached once before destruction.
    virtual void OnActivated() {}
    virtual void OnDeactivated() {}
    virtual void OnAttached() {}
    virtual void OnDetached() {}
    // After a clone: point references to objects inside the cloned hierarchy at the copies.
    virtual void RemapReferences(const CloneMap&) {}

    // Frame loop side.
    void SetActiveState(bool active);
    bool awake() const { return awake_; }

protected:
    void RequestDestroy(bool immediate) override;

private:
    friend class GameObject;
    friend class ObjectTable;
    friend class DestroyQueue;
    friend class BehaviourTicker;

    GameObject* gameObject_ = nullptr;
    std::string typeName_;
    std::unique_ptr<Component> (*cloner_)(const Component&) = nullptr;
    bool enabled_ = true;
    bool active_ = false;
    bool awake_ = false;
    bool destroyQueued_ = false;

protected:
    // Behaviours run Awake/OnEnable/OnDisable here.
    virtual void RunAwake() { awake_ = true; }
    void MarkAwake() { awake_ = true; }
};

}  // namespace engine
