/*
 * Gives each object its identity and ends its life. Construction takes a registry slot and
 * generation, which handles compare to see whether the object still lives. Ending the life
 * releases the slot, while a shared asset's memory stays until its last reference goes. The static
 * Destroy calls resolve the handle, then leave the rest to the virtual RequestDestroy or, with a
 * delay, to the destroy queue.
 */
#include "engine/core/Object.h"

#include <atomic>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeName.h"
#include "engine/core/World.h"

namespace engine {
namespace {
std::atomic<int> nextInstanceId{1};
}

namespace detail {
void RetainObject(const Object* object) {
    object->strongRefs_.fetch_add(1, std::memory_order_relaxed);
}
void ReleaseObject(const Object* object) {
    // fetch_sub returns the count before the subtraction, so 1 means this was the last reference.
    // The acquire and release order makes other threads' writes visible before the delete.
    if (object->strongRefs_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        delete object;
    }
}
std::uint32_t SlotOf(const Object* object) {
    return object->slot_;
}
std::uint32_t GenerationOf(const Object* object) {
    return object->generation_;
}
bool IsShared(const Object* object) {
    return object->shared_;
}
}  // namespace detail

Object::Object() {
    ObjectRegistry::Slot slot = ObjectRegistry::Allocate();
    slot_ = slot.index;
    generation_ = slot.generation;
    instanceId_ = nextInstanceId.fetch_add(1, std::memory_order_relaxed);
}

Object::Object(const Object& other) : Object() {
    name = other.name;
}

Object::Object(NewKey) : Object() {
    shared_ = true;
}

Object::Object(NewKey key, const Object& other) : Object(key) {
    name = other.name;
}

// Slot, instance id and reference count stay as they are, so existing handles still point to this
// object.
Object& Object::operator=(const Object& other) {
    name = other.name;
    return *this;
}

Object::~Object() {
    // After EndLife the slot may already belong to another object; the generation check keeps this
    // from releasing it.
    if (alive()) {
        ObjectRegistry::Release(slot_);
    }
}

std::string Object::typeName() const {
    return detail::ShortTypeName(typeid(*this));
}

void Object::EndLife() {
    if (!alive()) {
        return;
    }
    // Released first, so alive() is already false inside OnLifeEnded and a nested EndLife returns
    // at once.
    ObjectRegistry::Release(slot_);
    OnLifeEnded();
}

void Object::RequestDestroy(bool immediate) {
    // Assets: the data goes now or at the end of the frame; memory when the last Ref goes.
    if (immediate) {
        EndLife();
    } else {
        World::Get().destruction().Queue(this, 0.0f);
    }
}

void Object::Destroy(const Ref<Object>& object, float delay) {
    Object* target = object.get();
    if (!target) {
        return;
    }
    // Bypasses RequestDestroy, so a game object is not marked as queued and can still be found, or
    // destroyed sooner.
    if (delay > 0.0f) {
        World::Get().destruction().Queue(target, delay);
        return;
    }
    target->RequestDestroy(false);
}

void Object::DestroyImmediate(const Ref<Object>& object) {
    if (Object* target = object.get()) {
        target->RequestDestroy(true);
    }
}

void Object::DontDestroyOnLoad(const Ref<Object>& object) {
    Object* target = object.get();
    if (!target) {
        return;
    }
    GameObject* owner = dynamic_cast<GameObject*>(target);
    // A component stands for the object that holds it.
    if (auto* component = dynamic_cast<Component*>(target)) {
        owner = component->gameObjectPtr();
    }
    if (!owner) {
        Debug::LogWarning("DontDestroyOnLoad only applies to game objects and components");
        return;
    }
    // Only roots are kept, as in the original engine; keep the whole tree the object is in.
    Transform* root = owner->transformPtr();
    while (root->parentPtr()) {
        root = root->parentPtr();
    }
    GameObject* rootObject = root->gameObjectPtr();
    if (rootObject != owner) {
        Debug::LogWarning("DontDestroyOnLoad works on root objects; keeping the root of " +
                          owner->name);
    }
    rootObject->KeepAcrossLoads();
}

}  // namespace engine
