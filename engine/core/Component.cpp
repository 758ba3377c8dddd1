/*
 * Keeps a component's enabled flag and its derived active state in step, and passes destruction on
 * to the world's queue. SetActiveState is the gate to the activation hooks, which run only when
 * the result changes.
 */
#include "engine/core/Component.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

// Owner, active, awake and destroy-queued states are left at their defaults, so a copy starts
// unattached and asleep.
Component::Component(const Component& other)
    : Object(other), typeName_(other.typeName_), cloner_(other.cloner_), enabled_(other.enabled_) {}

Component::~Component() = default;

Ref<GameObject> Component::gameObject() const {
    return Ref<GameObject>(gameObject_);
}

Ref<Transform> Component::transform() const {
    return gameObject_ ? gameObject_->transform() : Ref<Transform>();
}

const std::string& Component::tag() const {
    return gameObject_->tag;
}

bool Component::CompareTag(std::string_view other) const {
    return gameObject_->tag == other;
}

std::string Component::typeName() const {
    return typeName_.empty() ? Object::typeName() : typeName_;
}

bool Component::HasTypeName(std::string_view name) const {
    return typeName_.empty() ? Object::typeName() == name : typeName_ == name;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    // Before Awake, or once destruction is queued, only the flag changes; tearing down switches
    // the active state off later.
    if (awake_ && !destroyQueued_) {
        SetActiveState(enabled_ && gameObject_->activeInHierarchy());
    }
}

void Component::SetActiveState(bool active) {
    // The argument is only a request: the object and awake state are checked again here, but
    // enabled_ is not, so callers have to include it.
    active = active && gameObject_ && gameObject_->activeInHierarchy() && awake_;
    if (active == active_) {
        return;
    }
    // Stored before the hook, so a hook that calls back in sees the new state and does not fire
    // again.
    active_ = active;
    if (active) {
        OnActivated();
    } else {
        OnDeactivated();
    }
}

void Component::RequestDestroy(bool immediate) {
    if (gameObject_ && gameObject_->transformPtr() == this) {
        Debug::LogError("Destroying the Transform of '" + gameObject_->name +
                        "' is not allowed; destroy the game object instead");
        return;
    }
    if (immediate) {
        World::Get().destruction().DestroyComponentNow(this);
        return;
    }
    if (!destroyQueued_) {
        destroyQueued_ = true;
        World::Get().destruction().Queue(this, 0.0f);
    }
}

}  // namespace engine
