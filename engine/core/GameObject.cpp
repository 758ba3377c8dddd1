/*
 * Runs a scene object's life after creation: components are attached, active state is worked out,
 * messages are passed on, and objects are looked up by name, path or tag. Creation and destruction
 * go to the World's object table and destroy queue, so nothing here frees an object itself.
 * SetActive stores the object's own flag, then RefreshActive combines it with the parent's state
 * and carries the result to the tag index, the components and the children. The lookups by name
 * and tag rely on that stored result and return objects that are active in the hierarchy.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"

namespace engine {
namespace {
// Null until SetPrimitiveFactory is called; until then CreatePrimitive logs a warning and returns
// an object with no shape.
GameObject::PrimitiveFactory primitiveFactory = nullptr;

bool NameMatches(const GameObject& object, std::string_view name) {
    return object.name == name;
}
}  // namespace

Ref<GameObject> GameObject::Create(std::string name) {
    return Ref<GameObject>(World::Get().objects().Create(std::move(name)));
}

GameObject::~GameObject() = default;

// The order matters: the back pointer and the list entry are in place before OnAttached runs, so
// the component can reach its object and siblings there. The table hears of it last. The raw
// pointer is kept because the move empties the unique_ptr.
void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    raw->OnAttached();
    World::Get().objects().ComponentAttached(raw);
}

// Needs the cloner_ that AddComponent sets for copyable types. Without one the result is an empty
// Ref, so callers must test it.
Ref<Component> GameObject::AddClonedComponent(const Component& original) {
    if (!original.cloner_) {
        Debug::LogWarning("Instantiate: " + original.typeName() +
                          " cannot be copied; the clone goes without it");
        return {};
    }
    std::unique_ptr<Component> copy = original.cloner_(original);
    Component* raw = copy.get();
    AttachComponent(std::move(copy));
    return Ref<Component>(raw);
}

// Sets just the object's own wish. Under an inactive parent the flag may be true while
// activeInHierarchy_ stays false.
void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    RefreshActive();
}

// The effective state is the own flag and the parent's effective state: true under an inactive
// parent gives false, and when the parent is switched on its recursion comes here again and gives
// true. The early return also ends the walk, so nothing below an unchanged object is visited.
void GameObject::RefreshActive() {
    Transform* parent = transform_->parentPtr();
    bool nowActive = activeSelf_ && (!parent || parent->gameObjectPtr()->activeInHierarchy_);
    if (nowActive == activeInHierarchy_) {
        return;
    }
    // Stored before any callback, because handlers and the children's own RefreshActive read it.
    activeInHierarchy_ = nowActive;
    World& world = World::Get();
    world.objects().tags().ActiveChanged(this, nowActive);
    if (nowActive) {
        // Goes by index and reads the size each round, since a callback that adds a component may
        // reallocate the vector and would break an iterator.
        for (std::size_t i = 0; i < components_.size(); ++i) {
            Component* component = components_[i].get();
            if (component->destroyQueued_) {
                continue;
            }
            if (!component->awake_) {
                if (world.objects().deferringAwake()) {
                    continue;  // wakes with the rest of the build
                }
                component->RunAwake();
            }
            // A disabled component stays inactive on an active object. enabled_ is read after
            // RunAwake, so a change made there counts.
            component->SetActiveState(component->enabled_);
        }
    } else {
        for (auto& component : components_) {
            component->SetActiveState(false);
            if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) {
                // Routines die when their object goes inactive.
                world.routines().StopAll(behaviour, nullptr);
            }
        }
    }
    // Children follow; copy since handlers may reparent.
    std::vector<Transform*> children = transform_->children();
    for (Transform* child : children) {
        child->gameObjectPtr()->RefreshActive();
    }
}

// The flag lets a waiting object into the queue once, however often it is asked for, and hides it
// from plain name lookups straight away. An immediate request ignores the flag.
void GameObject::RequestDestroy(bool immediate) {
    if (immediate) {
        World::Get().destruction().DestroyGameObjectNow(this);
        return;
    }
    if (!destroyQueued_) {
        destroyQueued_ = true;
        World::Get().destruction().Queue(this, 0.0f);
    }
}

Ref<Component> GameObject::GetComponent(std::string_view typeName) const {
    for (const auto& component : components_) {
        if (component->HasTypeName(typeName)) {
            return Ref<Component>(component.get());
        }
    }
    return {};
}

void GameObject::SendMessage(const std::string& methodName) const {
    // Copy the list: a handler may add components.
    std::vector<Ref<Behaviour>> receivers = GetComponents<Behaviour>();
    // Each Ref is checked just before its call, so a behaviour destroyed by an earlier handler is
    // skipped.
    for (auto& receiver : receivers) {
        if (Behaviour* behaviour = receiver.get()) {
            World::SafeCall(*behaviour, [&] { behaviour->CallMethod(methodName); });
        }
    }
}

// Covers the object and its descendants, leaving out inactive ones. The whole list is made before
// the first call, so components added by a handler do not get this message.
void GameObject::BroadcastMessage(const std::string& methodName) const {
    for (auto& receiver : GetComponentsInChildren<Behaviour>()) {
        if (Behaviour* behaviour = receiver.get()) {
            World::SafeCall(*behaviour, [&] { behaviour->CallMethod(methodName); });
        }
    }
}

Ref<GameObject> GameObject::Find(std::string_view name) {
    if (name.empty()) {
        return {};
    }
    // Splits at the first slash after an optional leading one: "/Board/Camera" sets rooted, then
    // gives rootName "Board" and rest "Camera". A name without a slash leaves rest empty.
    std::string_view rootName = name;
    std::string_view rest;
    bool rooted = name.front() == '/';
    if (rooted) {
        name.remove_prefix(1);
    }
    std::size_t slash = name.find('/');
    if (slash != std::string_view::npos) {
        rootName = name.substr(0, slash);
        rest = name.substr(slash + 1);
    } else {
        rootName = name;
    }
    Ref<GameObject> found;
    World::Get().objects().FindFirst([&](GameObject* object) {
        if (!object->activeInHierarchy_ || object->destroyQueued_) {
            return false;
        }
        if (rest.empty()) {
            if (NameMatches(*object, rootName) && (!rooted || !object->transform_->parentPtr())) {
                found = Ref<GameObject>(object);
            }
            return static_cast<bool>(found);
        }
        if (NameMatches(*object, rootName)) {
            // An object that matches the first part but has no active child at the rest of the
            // path leaves found empty, so a later object of the same name still gets its turn.
            if (auto child = object->transform_->Find(rest);
                child && child->gameObjectPtr()->activeInHierarchy_) {
                found = child->gameObject();
            }
        }
        return static_cast<bool>(found);
    });
    return found;
}

Ref<GameObject> GameObject::FindWithTag(std::string_view tag) {
    const TagBucket* bucket = World::Get().objects().tags().Find(tag);
    // The bucket's count of active members saves scanning a tag whose objects are all inactive.
    if (!bucket || bucket->active == 0) {
        return {};
    }
    for (const TagBucket::Member& member : bucket->members) {
        if (member.object && member.object->activeInHierarchy_) {
            return Ref<GameObject>(member.object);
        }
    }
    return {};
}

std::vector<Ref<GameObject>> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<Ref<GameObject>> found;
    const TagBucket* bucket = World::Get().objects().tags().Find(tag);
    if (!bucket || bucket->active == 0) {
        return found;
    }
    found.reserve(bucket->active);
    for (const TagBucket::Member& member : bucket->members) {
        if (member.object && member.object->activeInHierarchy_) {
            found.emplace_back(member.object);
        }
    }
    return found;
}

// Reads the stored count instead of scanning, which is why RefreshActive must report each change
// to the tag index. An unknown tag counts as 0.
std::size_t GameObject::CountWithTag(std::string_view tag) {
    const TagBucket* bucket = World::Get().objects().tags().Find(tag);
    return bucket ? bucket->active : 0;
}

std::uint64_t GameObject::TagVersion() {
    return World::Get().objects().tags().version();
}

Ref<GameObject> GameObject::CreatePrimitive(PrimitiveType type) {
    // Indexed by the enum's value, so the order must match PrimitiveType: Quad is 2 and gives
    // "Quad".
    static const char* names[] = {"Cube", "Sphere", "Quad", "Plane", "Capsule", "Cylinder"};
    Ref<GameObject> object = Create(names[static_cast<int>(type)]);
    if (primitiveFactory) {
        primitiveFactory(*object, type);
    } else {
        Debug::LogWarning("CreatePrimitive: no renderer is installed; the object is empty");
    }
    return object;
}

void GameObject::SetPrimitiveFactory(PrimitiveFactory factory) {
    primitiveFactory = factory;
}

}  // namespace engine
