/*
 * Connects a behaviour to the world's services: messages run through SafeCall, Start and Update
 * sleep go to the ticker, and coroutines and delayed calls go to their own schedulers with this
 * behaviour as the owner. The two name maps serve the calls by name, with methods_ holding plain
 * functions and routines_ holding factories that make a coroutine. Names therefore have to be
 * defined before Invoke, CallMethod or StartCoroutine can find them.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Behaviour::Behaviour(const Behaviour& other) : Component(other) {
    // Named methods capture their owner, so a copy defines its own (usually in Awake);
    // running routines and pending calls stay with the original.
}

Behaviour::~Behaviour() = default;

// Marked awake first, so awake() is already true while Awake runs. Start is only queued here; the
// ticker calls it later, once the behaviour is active and enabled.
void Behaviour::RunAwake() {
    MarkAwake();
    World::SafeCall(*this, [this] { Awake(); });
    if (alive()) {
        World::Get().behaviours().QueueStart(this);
    }
}

void Behaviour::OnActivated() {
    World::SafeCall(*this, [this] { OnEnable(); });
}

void Behaviour::OnDeactivated() {
    World::SafeCall(*this, [this] { OnDisable(); });
}

void Behaviour::OnDetached() {}

void Behaviour::SleepUntilMoved() {
    // started_ is already true inside Start, but the ticker lists the behaviour only after Start
    // returns, so a call made there does not take it out of the Update list.
    if (!started_) {
        return;
    }
    Transform* own = gameObjectPtr()->transformPtr();
    World::Get().behaviours().SleepUpdate(this);
    own->WakeOnMove(this);
}

CoroutineHandle Behaviour::StartCoroutine(Coroutine routine) {
    return StartCoroutine(std::move(routine), std::string());
}

CoroutineHandle Behaviour::StartCoroutine(Coroutine routine, const std::string& methodName) {
    GameObject* owner = gameObjectPtr();
    // Only the object has to be active; a disabled behaviour on an active object can still start
    // routines.
    if (!owner || !owner->activeInHierarchy()) {
        Debug::LogError("Coroutine '" + methodName +
                        "' couldn't be started because the game object '" +
                        (owner ? owner->name : std::string("?")) + "' is inactive");
        return {};
    }
    return World::Get().routines().Start(this, std::move(routine), methodName);
}

CoroutineHandle Behaviour::StartCoroutine(const std::string& methodName) {
    auto it = routines_.find(methodName);
    if (it == routines_.end()) {
        Debug::LogError("No routine named '" + methodName + "' on " + typeName());
        return {};
    }
    // The factory runs on each call, so the same name can be started again while an earlier run is
    // still going.
    return StartCoroutine(it->second(), methodName);
}

void Behaviour::StopCoroutine(CoroutineHandle handle) {
    if (handle) {
        World::Get().routines().Stop(this, handle);
    }
}

void Behaviour::StopCoroutine(const std::string& methodName) {
    World::Get().routines().StopAll(this, &methodName);
}

void Behaviour::StopAllCoroutines() {
    World::Get().routines().StopAll(this, nullptr);
}

void Behaviour::DefineMethod(const std::string& name, std::function<void()> method) {
    methods_[name] = std::move(method);
}

void Behaviour::DefineRoutine(const std::string& name, std::function<Coroutine()> routine) {
    routines_[name] = std::move(routine);
}

bool Behaviour::HasMethod(const std::string& name) const {
    return methods_.count(name) != 0 || routines_.count(name) != 0;
}

bool Behaviour::CallMethod(const std::string& name) {
    // A plain method wins when both maps hold the name. True means the name was found, even if the
    // coroutine then could not start on an inactive object.
    if (auto it = methods_.find(name); it != methods_.end()) {
        it->second();
        return true;
    }
    if (routines_.count(name) != 0) {
        StartCoroutine(name);
        return true;
    }
    return false;
}

void Behaviour::Invoke(const std::string& methodName, float delay) {
    if (!HasMethod(methodName)) {
        Debug::LogError("Invoke: no method named '" + methodName + "' on " + typeName());
        return;
    }
    // The name is looked up again when the call is due, so a method redefined in the meantime is
    // the one that runs. The last argument, -1, means no repeat.
    World::Get().invokes().Add(
        this, methodName, [this, methodName] { CallMethod(methodName); }, delay, -1.0f);
}

void Behaviour::Invoke(std::function<void()> call, float delay, const std::string& label) {
    World::Get().invokes().Add(this, label, std::move(call), delay, -1.0f);
}

void Behaviour::InvokeRepeating(const std::string& methodName, float delay, float repeatRate) {
    if (!HasMethod(methodName)) {
        Debug::LogError("InvokeRepeating: no method named '" + methodName + "' on " + typeName());
        return;
    }
    // A rate of 0 or less turns into -1, so 0.5 repeats while 0 gives a single call.
    World::Get().invokes().Add(
        this, methodName, [this, methodName] { CallMethod(methodName); }, delay,
        repeatRate > 0.0f ? repeatRate : -1.0f);
}

void Behaviour::CancelInvoke() {
    World::Get().invokes().Cancel(this, nullptr);
}
void Behaviour::CancelInvoke(const std::string& methodName) {
    World::Get().invokes().Cancel(this, &methodName);
}
bool Behaviour::IsInvoking() const {
    return World::Get().invokes().Has(this, nullptr);
}
bool Behaviour::IsInvoking(const std::string& methodName) const {
    return World::Get().invokes().Has(this, &methodName);
}

}  // namespace engine
