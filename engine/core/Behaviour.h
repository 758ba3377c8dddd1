#pragma once
// Base of the game's components: the engine calls its messages, it runs routines and
// delayed calls. A message left as the default costs nothing after the first frame.
#include <array>
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/coroutine/Coroutine.h"

namespace engine {

class Collider;
class Collision;
class ControllerColliderHit;

class Behaviour : public Component {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& other);
    ~Behaviour() override;

    // Messages.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() { dispatch_.fixedUpdate = false; }
    virtual void Update() { dispatch_.update = false; }
    virtual void LateUpdate() { dispatch_.lateUpdate = false; }
    virtual void OnGUI() { dispatch_.onGUI = false; }
    virtual void OnPreRender() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    virtual void OnMouseDown() {}
    virtual void OnMouseUp() {}
    virtual void OnMouseUpAsButton() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(const Ref<Collider>&) {}
    virtual void OnTriggerExit(const Ref<Collider>&) {}
    virtual void OnControllerColliderHit(const ControllerColliderHit&) {}

    // Routines. The first step runs inside StartCoroutine; an inactive object cannot
    // start one (logged, null handle).
    CoroutineHandle StartCoroutine(Coroutine routine);
    CoroutineHandle StartCoroutine(Coroutine routine, const std::string& methodName);
    // Starts the routine registered under `methodName` with DefineRoutine.
    CoroutineHandle StartCoroutine(const std::string& methodName);
    void StopCoroutine(CoroutineHandle handle);
    void StopCoroutine(const std::string& methodName);
    void StopAllCoroutines();

    // Named methods, for Invoke, SendMessage and StartCoroutine by name.
    void DefineMethod(const std::string& name, std::function<void()> method);
    void DefineRoutine(const std::string& name, std::function<Coroutine()> routine);
    bool HasMethod(const std::string& name) const;
    // Runs a named method; false when there is none.
    bool CallMethod(const std::string& name);

    // Delayed calls of named methods (or of a function), cancelled with the behaviour.
    void Invoke(const std::string& methodName, float delay);
    void Invoke(std::function<void()> call, float delay, const std::string& label = "");
    void InvokeRepeating(const std::string& methodName, float delay, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(const std::string& methodName);
    bool IsInvoking() const;
    bool IsInvoking(const std::string& methodName) const;

    // Which per-frame messages the subclass overrides; cleared by the defaults above.
    struct Dispatch {
        bool fixedUpdate = true;
        bool update = true;
        bool lateUpdate = true;
        bool onGUI = true;
    };
    Dispatch dispatch_;
    bool started() const { return started_; }

    // Update is not called again until this object's transform or a parent of it moves
    // (position, rotation, scale or parent). For a check whose answer only a move can change,
    // so that a thousand resting pieces cost nothing a frame.
    void SleepUntilMoved();

protected:
    void RunAwake() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void OnDetached() override;

private:
    friend class BehaviourTicker;
    bool started_ = false;
    bool ticking_ = false;         // in the world's per-frame lists since its Start
    bool updateSleeping_ = false;  // out of the Update list until its transform moves
    // Place in each message's list; -1 when not (or no longer) in it.
    std::array<int, 4> tickIndex_{-1, -1, -1, -1};
    std::unordered_map<std::string, std::function<void()>> methods_;
    std::unordered_map<std::string, std::function<Coroutine()>> routines_;
};

}  // namespace engine
