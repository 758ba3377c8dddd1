/*
 * Keeps game objects in a list that leaves a null hole where one is removed, so the index held by
 * a running visit stays right. The holes are squeezed out later, when no visit is running. New
 * components wake at once, or wait in a pending list while waking is deferred or their object is
 * inactive.
 */
#include "engine/core/ObjectTable.h"

#include "engine/core/GameObject.h"

namespace engine {

GameObject* ObjectTable::Create(std::string name) {
    auto* object = new GameObject();
    object->name = std::move(name);
    object->creationOrder_ = nextCreationOrder_++;
    object->tableIndex_ = objects_.size();
    objects_.push_back(object);
    ++live_;
    tags_.Join(object);
    auto transform = std::make_unique<Transform>();
    transform->typeName_ = "Transform";
    // Read before the move below, which empties the unique_ptr.
    object->transform_ = transform.get();
    object->AttachComponent(std::move(transform));
    return object;
}

void ObjectTable::Remove(GameObject* object) {
    std::size_t index = object->tableIndex_;
    // A second removal finds null in the slot, so the counts change once per object.
    if (index >= objects_.size() || objects_[index] != object) {
        return;
    }
    objects_[index] = nullptr;
    tags_.Leave(object);
    --live_;
    ++dead_;
    // 65 dead with 64 live compacts; 65 dead with 1000 live does not.
    if (visiting_ == 0 && dead_ > 64 && dead_ > live_) {
        Compact();
    }
}

// Slides the survivors down in place, in order: [A, null, B] becomes [A, B] and B's tableIndex_
// goes from 2 to 1.
void ObjectTable::Compact() {
    std::size_t write = 0;
    for (GameObject* object : objects_) {
        if (object) {
            object->tableIndex_ = write;
            objects_[write++] = object;
        }
    }
    objects_.resize(write);
    dead_ = 0;
}

void ObjectTable::EndDeferAwake() {
    if (deferDepth_ > 0 && --deferDepth_ == 0) {
        WakePending();
    }
}

void ObjectTable::ComponentAttached(Component* component) {
    if (deferDepth_ > 0 || !component->gameObject_->activeInHierarchy()) {
        pendingWake_.emplace_back(component);
        return;
    }
    component->RunAwake();
    component->SetActiveState(component->enabled_);
}

void ObjectTable::WakePending() {
    if (deferDepth_ > 0) {
        return;
    }
    auto waiting = [](const Ref<Component>& entry) {
        Component* component = entry.get();
        return component && !component->awake_ && !component->destroyQueued_;
    };
    // Waking may attach more components; those join the end of the list.
    for (std::size_t i = 0; i < pendingWake_.size(); ++i) {
        if (!waiting(pendingWake_[i])) {
            continue;
        }
        Component* component = pendingWake_[i].get();
        if (!component->gameObject_->activeInHierarchy()) {
            continue;  // wakes when its object is first activated
        }
        component->RunAwake();
        component->SetActiveState(component->enabled_);
    }
    // Components of inactive objects stay listed for a later call.
    std::erase_if(pendingWake_, [&](const Ref<Component>& entry) { return !waiting(entry); });
}

// nextCreationOrder_ is kept, so later objects still rank after earlier ones.
void ObjectTable::Clear() {
    // Every object is destroyed by now; only the bookkeeping is left.
    objects_.clear();
    tags_.Clear();
    live_ = 0;
    dead_ = 0;
    deferDepth_ = 0;
    pendingWake_.clear();
}

}  // namespace engine
