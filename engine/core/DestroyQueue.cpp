/*
 * Destroys objects and components, either at once or at the next Flush. Deferred requests wait in
 * queue_ or, with a delay, in delayed_, and Flush passes the due ones to the immediate path. Only
 * one immediate destruction runs at a time: destroying_ marks it, and requests made meanwhile wait
 * until EndNow. Entries carry a slot and generation, so one whose object has already gone is
 * recognised and skipped.
 */
#include "engine/core/DestroyQueue.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
// What a behaviour leaves behind in the world's lists goes with it.
void EndBehaviour(Behaviour* behaviour) {
    World& world = World::Get();
    // A behaviour that never woke gets no OnDestroy.
    if (behaviour->awake()) {
        World::SafeCall(*behaviour, [behaviour] { behaviour->OnDestroy(); });
    }
    // After OnDestroy, so that routines or delayed calls started by the handler are swept up too.
    world.routines().StopAll(behaviour, nullptr);
    world.invokes().Cancel(behaviour, nullptr);
    world.behaviours().Remove(behaviour);
}
}  // namespace

// Slot and generation are read while the object is alive. Later the pointer may dangle, so Live
// has to be asked before it is used.
DestroyQueue::Entry DestroyQueue::EntryOf(Object* object, double dueTime) {
    return {object, detail::SlotOf(object), detail::GenerationOf(object), dueTime};
}

bool DestroyQueue::Live(const Entry& entry) {
    return ObjectRegistry::IsLive(entry.slot, entry.generation);
}

void DestroyQueue::Queue(Object* object, float delay) {
    // A delay of 2 at time 10 is due at 12 and goes in the first Flush at or after that; zero or
    // less goes in the next Flush.
    if (delay > 0.0f) {
        delayed_.push_back(EntryOf(object, Time::timeAsDouble() + delay));
    } else {
        queue_.push_back(EntryOf(object, 0.0));
    }
}

// True claims the destruction, and the caller must finish with EndNow. False means the object has
// been put on the waiting list.
bool DestroyQueue::BeginNow(Object* object) {
    if (!destroying_) {
        destroying_ = true;
        return true;
    }
    // Tearing down now would pull the object out from under the destruction running.
    std::string what = object->name;
    if (auto* component = dynamic_cast<Component*>(object)) {
        // The warning supplies the opening quote, so this closes it after the object's name:
        // 'Door' (Hinge).
        what = component->gameObjectPtr()->name + "' (" + component->typeName() + ")";
    } else {
        what += "'";
    }
    Debug::LogWarning("DestroyImmediate of '" + what +
                      " during another destruction: it goes once that one is done");
    waitingForNow_.push_back(EntryOf(object, 0.0));
    return false;
}

void DestroyQueue::EndNow() {
    // Cleared before the loop; otherwise the waiting objects would just be put on the waiting list
    // again.
    destroying_ = false;
    while (!waitingForNow_.empty()) {
        std::vector<Entry> batch;
        batch.swap(waitingForNow_);
        for (const Entry& entry : batch) {
            if (Live(entry)) {
                Object::DestroyImmediate(Ref<Object>(entry.object));
            }
        }
    }
}

void DestroyQueue::DestroyGameObjectNow(GameObject* object) {
    if (!object->alive() || !BeginNow(object)) {
        return;
    }
    TearDown(object);
    EndNow();
}

void DestroyQueue::DestroyComponentNow(Component* component) {
    if (!component->alive() || !BeginNow(component)) {
        return;
    }
    TearDownComponent(component);
    EndNow();
}

void DestroyQueue::TearDown(GameObject* object) {
    object->destroyQueued_ = true;
    // Children go first, deepest first, so a parent's OnDestroy still sees its own state.
    while (!object->transform_->children_.empty()) {
        // Called directly, since the outer destruction already holds the claim. The loop ends
        // because each child detaches from this transform in its own TearDown.
        TearDown(object->transform_->children_.back()->gameObjectPtr());
    }
    object->transform_->DetachFromParent();
    // Index loops: a handler may add components to the object on its way out.
    auto& components = object->components_;
    for (std::size_t i = 0; i < components.size(); ++i) {
        // Set before deactivating, so a handler that enables the component again cannot reactivate
        // it. All components are deactivated before the first OnDestroy runs.
        components[i]->destroyQueued_ = true;
        components[i]->SetActiveState(false);
    }
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (auto* behaviour = dynamic_cast<Behaviour*>(components[i].get())) {
            EndBehaviour(behaviour);
        }
    }
    // Last added is detached first. The test comes before the decrement, so the unsigned index
    // covers 2, 1, 0 for three components and nothing for none.
    for (std::size_t i = components.size(); i-- > 0;) {
        components[i]->OnDetached();
    }
    // Release every handle before the memory goes.
    for (auto& component : components) {
        component->EndLife();
    }
    object->EndLife();
    World::Get().objects().Remove(object);
    // Components are freed while their game object still exists, as their destructors may run code
    // that reaches it.
    components.clear();
    delete object;
}

void DestroyQueue::TearDownComponent(Component* component) {
    component->destroyQueued_ = true;
    component->SetActiveState(false);
    if (auto* behaviour = dynamic_cast<Behaviour*>(component)) {
        EndBehaviour(behaviour);
    }
    component->OnDetached();
    auto& list = component->gameObject_->components_;
    auto it = std::find_if(list.begin(), list.end(),
                           [component](const auto& c) { return c.get() == component; });
    if (it != list.end()) {
        // Taken out of the list before it is freed, so the list is already consistent when the
        // destructor runs at the end of this block.
        std::unique_ptr<Component> doomed = std::move(*it);
        list.erase(it);
        doomed->EndLife();
    }
}

void DestroyQueue::Flush() {
    double now = Time::timeAsDouble();
    std::erase_if(delayed_, [&](const Entry& entry) {
        if (entry.dueTime > now) {
            return false;
        }
        if (Live(entry)) {
            queue_.push_back(entry);
        }
        return true;
    });
    // Destroying may queue more (OnDestroy handlers); drain until quiet.
    while (!queue_.empty()) {
        std::vector<Entry> batch;
        // Swapped out because handlers may append to queue_ while the batch is walked; what they
        // add is handled in the next round of the same Flush.
        batch.swap(queue_);
        for (const Entry& entry : batch) {
            // An earlier entry may already have taken this one (a child with its parent).
            if (Live(entry)) {
                Object::DestroyImmediate(Ref<Object>(entry.object));
            }
        }
    }
}

void DestroyQueue::DestroySceneObjects(bool everything) {
    Flush();
    // Roots are collected first because destroying them changes the table being walked. Only a
    // root's dontDestroyOnLoad_ counts; children go or stay with it.
    std::vector<Ref<GameObject>> roots;
    World::Get().objects().ForEach([&](GameObject* object) {
        if (object->transform_->parentPtr() == nullptr &&
            (everything || !object->dontDestroyOnLoad_)) {
            roots.emplace_back(object);
        }
    });
    // Handles: an OnDestroy may take another root with it.
    for (const Ref<GameObject>& root : roots) {
        if (GameObject* object = root.get()) {
            DestroyGameObjectNow(object);
        }
    }
}

// Forgets pending requests without destroying their objects.
void DestroyQueue::Clear() {
    queue_.clear();
    delayed_.clear();
    waitingForNow_.clear();
    destroying_ = false;
}

}  // namespace engine
