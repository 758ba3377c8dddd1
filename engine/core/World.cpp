#include "engine/core/World.h"

#include <algorithm>
#include <exception>
#include <variant>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

// A started routine: a stack of frames, the innermost last.
struct World::Routine {
    std::uint64_t id = 0;
    Behaviour* owner = nullptr;
    std::string name;
    std::vector<Coroutine::Handle> stack;
    int yieldFrame = 0;
    double resumeAt = 0.0;
    bool running = false;
    bool stopped = false;
    bool finished = false;
};

World& World::Get() {
    static World* world = new World();  // lives until exit; objects are torn down by Reset
    return *world;
}

// ---- objects and waking ----------------------------------------------------------------

GameObject* World::CreateObject(std::string name) {
    auto* object = new GameObject();
    object->name = std::move(name);
    object->creationOrder_ = nextCreationOrder_++;
    objects_.push_back(object);
    ++liveObjects_;
    auto transform = std::make_unique<Transform>();
    transform->typeName_ = "Transform";
    object->transform_ = transform.get();
    object->AttachComponent(std::move(transform));
    return object;
}

void World::EndDeferAwake() {
    if (deferDepth_ > 0 && --deferDepth_ == 0) {
        WakePending();
    }
}

void World::ComponentAttached(Component* component) {
    if (deferDepth_ > 0 || !component->gameObject_->activeInHierarchy()) {
        pendingWake_.push_back(component);
        return;
    }
    component->RunAwake();
    component->SetActiveState(component->enabled_);
}

void World::WakePending() {
    if (deferDepth_ > 0) {
        return;
    }
    // Waking may attach more components; those join the end of the list.
    for (std::size_t i = 0; i < pendingWake_.size(); ++i) {
        Component* component = pendingWake_[i];
        if (!component || component->awake_ || component->destroyQueued_) {
            continue;
        }
        GameObject* owner = component->gameObject_;
        if (!owner->activeInHierarchy()) {
            continue;  // wakes when its object is first activated
        }
        component->RunAwake();
        component->SetActiveState(component->enabled_);
    }
    std::erase_if(pendingWake_, [](Component* c) { return !c || c->awake_ || c->destroyQueued_; });
}

void World::QueueStart(Behaviour* behaviour) {
    pendingStart_.push_back(behaviour);
}

// ---- destruction -----------------------------------------------------------------------

void World::QueueDestroy(Object* object, float delay) {
    if (delay > 0.0f) {
        delayedDestroys_.push_back({object, detail::SlotOf(object), detail::GenerationOf(object),
                                    Time::timeAsDouble() + delay});
        return;
    }
    destroyQueue_.push_back(object);
}

void World::DestroyComponentNow(Component* component) {
    GameObject* owner = component->gameObject_;
    if (!component->alive()) {
        return;
    }
    component->destroyQueued_ = true;
    component->SetActiveState(false);
    if (auto* behaviour = dynamic_cast<Behaviour*>(component)) {
        if (behaviour->awake()) {
            SafeCall(*behaviour, [behaviour] { behaviour->OnDestroy(); });
        }
        StopRoutines(behaviour, nullptr);
        CancelInvokes(behaviour, nullptr);
        RemoveBehaviour(behaviour);
    }
    component->OnDetached();
    std::replace(pendingWake_.begin(), pendingWake_.end(), component,
                 static_cast<Component*>(nullptr));
    auto& list = owner->components_;
    auto it = std::find_if(list.begin(), list.end(),
                           [component](const auto& c) { return c.get() == component; });
    if (it != list.end()) {
        std::unique_ptr<Component> doomed = std::move(*it);
        list.erase(it);
        doomed->EndLife();
    }
}

void World::DestroyGameObjectNow(GameObject* object) {
    if (!object->alive()) {
        return;
    }
    object->destroyQueued_ = true;
    // Children go first, deepest first, so a parent's OnDestroy still sees its own state.
    while (!object->transform_->children_.empty()) {
        DestroyGameObjectNow(object->transform_->children_.back()->gameObjectPtr());
    }
    object->transform_->DetachFromParent();
    for (auto& component : object->components_) {
        component->destroyQueued_ = true;
        component->SetActiveState(false);
    }
    for (auto& component : object->components_) {
        if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) {
            if (behaviour->awake()) {
                SafeCall(*behaviour, [behaviour] { behaviour->OnDestroy(); });
            }
            StopRoutines(behaviour, nullptr);
            CancelInvokes(behaviour, nullptr);
            RemoveBehaviour(behaviour);
        }
    }
    for (auto it = object->components_.rbegin(); it != object->components_.rend(); ++it) {
        (*it)->OnDetached();
        std::replace(pendingWake_.begin(), pendingWake_.end(), it->get(),
                     static_cast<Component*>(nullptr));
    }
    // Release every handle before the memory goes.
    for (auto& component : object->components_) {
        component->EndLife();
    }
    object->EndLife();
    auto it = std::find(objects_.begin(), objects_.end(), object);
    if (it != objects_.end()) {
        *it = nullptr;
        --liveObjects_;
        ++deadObjects_;
    }
    object->components_.clear();
    delete object;
    if (deadObjects_ > 64 && deadObjects_ > liveObjects_) {
        CompactObjects();
    }
}

void World::FlushDestroyQueue() {
    double now = Time::timeAsDouble();
    for (auto& delayed : delayedDestroys_) {
        if (delayed.dueTime <= now) {
            if (ObjectRegistry::IsLive(delayed.slot, delayed.generation)) {
                destroyQueue_.push_back(delayed.object);
            }
            delayed.object = nullptr;
        }
    }
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return d.object == nullptr; });

    // Destroying may queue more (OnDestroy handlers); drain until quiet.
    while (!destroyQueue_.empty()) {
        std::vector<Object*> batch;
        batch.swap(destroyQueue_);
        std::vector<std::pair<std::uint32_t, std::uint32_t>> ids;
        ids.reserve(batch.size());
        for (Object* object : batch) {
            ids.emplace_back(detail::SlotOf(object), detail::GenerationOf(object));
        }
        for (std::size_t i = 0; i < batch.size(); ++i) {
            // An earlier entry may already have taken this one (a child with its parent).
            if (!ObjectRegistry::IsLive(ids[i].first, ids[i].second)) {
                continue;
            }
            Object::DestroyImmediate(Ref<Object>(batch[i]));
        }
    }
}

void World::DestroySceneObjects(bool everything) {
    std::vector<GameObject*> roots;
    ForEachObject([&](GameObject* object) {
        if (object->transform_->parentPtr() == nullptr &&
            (everything || !object->dontDestroyOnLoad_)) {
            roots.push_back(object);
        }
    });
    for (GameObject* root : roots) {
        if (root->alive()) {
            DestroyGameObjectNow(root);
        }
    }
    CompactObjects();
}

void World::CompactObjects() {
    std::erase(objects_, nullptr);
    deadObjects_ = 0;
}

// ---- behaviour dispatch ----------------------------------------------------------------

void World::LogException(const Component* context, const char* what) {
    std::string where;
    if (context && context->gameObjectPtr()) {
        where = context->gameObjectPtr()->name + " (" + context->typeName() + ")";
    }
    Debug::LogException(what, where);
}

void World::SafeCall(const Component& context, const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& error) {
        LogException(&context, error.what());
    } catch (...) {
        LogException(&context, "unknown exception");
    }
}

void World::AddTicking(Behaviour* behaviour) {
    if (behaviour->tickIndex_ >= 0) {
        return;
    }
    behaviour->tickIndex_ = static_cast<int>(ticking_.size());
    ticking_.push_back(behaviour);
}

void World::RemoveBehaviour(Behaviour* behaviour) {
    if (behaviour->tickIndex_ >= 0) {
        ticking_[behaviour->tickIndex_] = nullptr;
        behaviour->tickIndex_ = -1;
        tickingHasHoles_ = true;
    }
    std::replace(pendingStart_.begin(), pendingStart_.end(), behaviour,
                 static_cast<Behaviour*>(nullptr));
}

void World::CompactBehaviours() {
    if (!tickingHasHoles_) {
        return;
    }
    std::size_t write = 0;
    for (Behaviour* behaviour : ticking_) {
        if (behaviour) {
            behaviour->tickIndex_ = static_cast<int>(write);
            ticking_[write++] = behaviour;
        }
    }
    ticking_.resize(write);
    tickingHasHoles_ = false;
}

void World::RunStarts() {
    // Starts may enable or create more behaviours; the index loop picks them up.
    std::vector<Behaviour*> waiting;
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Behaviour* behaviour = pendingStart_[i];
        if (!behaviour || behaviour->started_) {
            continue;
        }
        if (!behaviour->isActiveAndEnabled()) {
            waiting.push_back(behaviour);
            continue;
        }
        behaviour->started_ = true;
        SafeCall(*behaviour, [behaviour] { behaviour->Start(); });
        if (behaviour->alive() && !behaviour->destroyQueued_) {
            AddTicking(behaviour);
        }
    }
    pendingStart_ = std::move(waiting);
}

namespace {
template <class Message>
void Tick(std::vector<Behaviour*>& list, bool Behaviour::Dispatch::*flag, Message message) {
    // Behaviours added during the loop start ticking next frame.
    std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = list[i];
        if (!behaviour || !(behaviour->dispatch_.*flag) || !behaviour->isActiveAndEnabled()) {
            continue;
        }
        try {
            message(behaviour);
        } catch (const std::exception& error) {
            World::LogException(behaviour, error.what());
        } catch (...) {
            World::LogException(behaviour, "unknown exception");
        }
    }
}
}  // namespace

void World::RunFixedUpdate() {
    Tick(ticking_, &Behaviour::Dispatch::fixedUpdate, [](Behaviour* b) { b->FixedUpdate(); });
}

void World::RunUpdate() {
    Tick(ticking_, &Behaviour::Dispatch::update, [](Behaviour* b) { b->Update(); });
}

void World::RunLateUpdate() {
    Tick(ticking_, &Behaviour::Dispatch::lateUpdate, [](Behaviour* b) { b->LateUpdate(); });
    CompactBehaviours();
}

void World::ForEachStartedBehaviour(const std::function<void(Behaviour&)>& visit) {
    std::size_t count = ticking_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = ticking_[i];
        if (behaviour && behaviour->isActiveAndEnabled()) {
            visit(*behaviour);
        }
    }
}

// ---- routines ----------------------------------------------------------------------------

CoroutineHandle World::StartRoutine(Behaviour* owner, Coroutine routine, std::string name) {
    if (!routine.valid()) {
        return {};
    }
    auto entry = std::make_unique<Routine>();
    entry->id = nextRoutineId_++;
    entry->owner = owner;
    entry->name = std::move(name);
    entry->stack.push_back(routine.Release());
    Routine& started = *entry;
    routines_.push_back(std::move(entry));
    CoroutineHandle handle{started.id};
    if (StepRoutine(started) == Wake::Finished) {
        FinishRoutine(started);
    }
    return handle;
}

World::Wake World::StepRoutine(Routine& routine) {
    while (!routine.stack.empty()) {
        Coroutine::Handle frame = routine.stack.back();
        routine.running = true;
        frame.resume();
        routine.running = false;
        auto& promise = frame.promise();
        if (promise.exception) {
            std::exception_ptr error = std::exchange(promise.exception, nullptr);
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                LogException(routine.owner, e.what());
            } catch (...) {
                LogException(routine.owner, "unknown exception in a routine");
            }
            return Wake::Finished;
        }
        if (routine.stopped) {
            return Wake::Finished;
        }
        if (frame.done()) {
            frame.destroy();
            routine.stack.pop_back();
            continue;  // the outer routine goes on at once
        }
        if (auto* nested = std::get_if<Coroutine::Nested>(&promise.yielded)) {
            Coroutine::Handle inner = std::exchange(nested->handle, {});
            promise.yielded = NextFrame{};
            if (inner) {
                routine.stack.push_back(inner);
            }
            continue;  // the nested routine's first step runs now
        }
        routine.yieldFrame = frame_;
        if (auto* wait = std::get_if<WaitForSeconds>(&promise.yielded)) {
            routine.resumeAt = Time::timeAsDouble() + wait->seconds;
        } else if (auto* real = std::get_if<WaitForSecondsRealtime>(&promise.yielded)) {
            routine.resumeAt = Time::realtimeSinceStartupAsDouble() + real->seconds;
        }
        return Wake::Waiting;
    }
    return Wake::Finished;
}

bool World::RoutineReady(Routine& routine) const {
    const auto& yielded = routine.stack.back().promise().yielded;
    bool laterFrame = frame_ > routine.yieldFrame;
    return std::visit(
        [&](const auto& wait) -> bool {
            using T = std::decay_t<decltype(wait)>;
            if constexpr (std::is_same_v<T, NextFrame>) {
                return laterFrame;
            } else if constexpr (std::is_same_v<T, WaitForSeconds>) {
                return laterFrame && Time::timeAsDouble() >= routine.resumeAt - 1e-9;
            } else if constexpr (std::is_same_v<T, WaitForSecondsRealtime>) {
                return laterFrame && Time::realtimeSinceStartupAsDouble() >= routine.resumeAt;
            } else if constexpr (std::is_same_v<T, WaitUntil>) {
                return laterFrame && (!wait.predicate || wait.predicate());
            } else if constexpr (std::is_same_v<T, WaitWhile>) {
                return laterFrame && (!wait.predicate || !wait.predicate());
            } else if constexpr (std::is_same_v<T, std::shared_ptr<CustomYieldInstruction>>) {
                return !wait || !wait->keepWaiting();
            } else if constexpr (std::is_same_v<T, CoroutineHandle>) {
                return !IsRoutineRunning(wait);
            } else {
                return false;  // end of frame and fixed update resume in their own phases
            }
        },
        yielded);
}

void World::FinishRoutine(Routine& routine) {
    routine.finished = true;
    for (auto it = routine.stack.rbegin(); it != routine.stack.rend(); ++it) {
        it->destroy();
    }
    routine.stack.clear();
}

void World::StopRoutine(Behaviour* owner, CoroutineHandle handle) {
    for (auto& routine : routines_) {
        if (routine->id == handle.id && routine->owner == owner && !routine->finished) {
            routine->stopped = true;
            if (!routine->running) {
                FinishRoutine(*routine);
            }
        }
    }
}

void World::StopRoutines(Behaviour* owner, const std::string* name) {
    for (auto& routine : routines_) {
        if (routine->owner != owner || routine->finished || (name && routine->name != *name)) {
            continue;
        }
        routine->stopped = true;
        if (!routine->running) {
            FinishRoutine(*routine);
        }
    }
}

bool World::IsRoutineRunning(CoroutineHandle handle) const {
    for (const auto& routine : routines_) {
        if (routine->id == handle.id) {
            return !routine->finished;
        }
    }
    return false;
}

std::size_t World::routineCount() const {
    return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(),
                                                  [](const auto& r) { return !r->finished; }));
}

namespace {
template <class Wait>
bool Yielded(const Coroutine::Handle& frame) {
    return std::holds_alternative<Wait>(frame.promise().yielded);
}
}  // namespace

void World::ResumeRoutines() {
    std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Routine& routine = *routines_[i];
        if (routine.finished || routine.running || routine.stack.empty()) {
            continue;
        }
        bool ready = false;
        try {
            ready = RoutineReady(routine);
        } catch (const std::exception& error) {
            LogException(routine.owner, error.what());
            FinishRoutine(routine);
            continue;
        }
        if (ready && StepRoutine(routine) == Wake::Finished) {
            FinishRoutine(routine);
        }
    }
    std::erase_if(routines_, [](const auto& r) { return r->finished; });
}

void World::ResumeFixedRoutines() {
    std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Routine& routine = *routines_[i];
        if (!routine.finished && !routine.running && !routine.stack.empty() &&
            Yielded<WaitForFixedUpdate>(routine.stack.back())) {
            if (StepRoutine(routine) == Wake::Finished) {
                FinishRoutine(routine);
            }
        }
    }
}

void World::ResumeEndOfFrameRoutines() {
    std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Routine& routine = *routines_[i];
        if (!routine.finished && !routine.running && !routine.stack.empty() &&
            Yielded<WaitForEndOfFrame>(routine.stack.back()) && routine.yieldFrame <= frame_) {
            // Yielding end-of-frame again from here waits for the next frame's end.
            if (StepRoutine(routine) == Wake::Finished) {
                FinishRoutine(routine);
            } else {
                routine.yieldFrame = frame_ + 1;
            }
        }
    }
}

// ---- delayed calls -----------------------------------------------------------------------

void World::AddInvoke(Behaviour* owner, std::string name, std::function<void()> call, float delay,
                      float repeatRate) {
    invokes_.push_back({owner, std::move(name), std::move(call),
                        Time::timeAsDouble() + std::max(delay, 0.0f), repeatRate, false});
}

void World::CancelInvokes(Behaviour* owner, const std::string* name) {
    for (auto& invocation : invokes_) {
        if (invocation.owner == owner && (!name || invocation.name == *name)) {
            invocation.cancelled = true;
        }
    }
}

bool World::HasInvoke(const Behaviour* owner, const std::string* name) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const Invocation& i) {
        return i.owner == owner && !i.cancelled && (!name || i.name == *name);
    });
}

void World::RunInvokes() {
    double now = Time::timeAsDouble();
    std::size_t count = invokes_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (invokes_[i].cancelled || invokes_[i].dueTime > now + 1e-9) {
            continue;
        }
        Behaviour* owner = invokes_[i].owner;
        if (!owner->isActiveAndEnabled()) {
            // A disabled behaviour's calls still run, as long as its object is active.
            if (!owner->gameObjectPtr()->activeInHierarchy()) {
                continue;
            }
        }
        std::function<void()> call = invokes_[i].call;  // the list may grow inside
        if (invokes_[i].repeatRate > 0.0f) {
            invokes_[i].dueTime += invokes_[i].repeatRate;
        } else {
            invokes_[i].cancelled = true;
        }
        SafeCall(*owner, call);
    }
    std::erase_if(invokes_, [](const Invocation& i) { return i.cancelled; });
}

void World::Reset() {
    DestroySceneObjects(true);
    FlushDestroyQueue();
    for (auto& routine : routines_) {
        FinishRoutine(*routine);
    }
    routines_.clear();
    invokes_.clear();
    pendingWake_.clear();
    pendingStart_.clear();
    ticking_.clear();
    tickingHasHoles_ = false;
    destroyQueue_.clear();
    delayedDestroys_.clear();
    objects_.clear();
    liveObjects_ = 0;
    deadObjects_ = 0;
    deferDepth_ = 0;
    frame_ = 0;
}

}  // namespace engine
