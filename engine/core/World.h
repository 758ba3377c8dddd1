#pragma once
// The engine's bookkeeping of live scene objects, shared by the frame loop and the
// object API: creation order, deferred waking, the destroy queue, the per-frame
// behaviour list, routines and delayed calls. Game code does not use it directly.
//
// Sections: objects and waking; destruction; behaviour dispatch; routines; delayed calls.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/coroutine/Coroutine.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;
class Object;

class World {
public:
    static World& Get();

    // ---- objects and waking ----
    GameObject* CreateObject(std::string name);
    // Live objects in creation order (destroyed ones are skipped).
    template <class F>
    void ForEachObject(F&& visit) const {
        for (std::size_t i = 0; i < objects_.size(); ++i) {
            if (GameObject* object = objects_[i]) {
                visit(object);
            }
        }
    }
    std::size_t objectCount() const { return liveObjects_; }
    // While deferring (scene and prefab building), new components wait to wake until the
    // outermost EndDeferAwake, then wake in creation order.
    void BeginDeferAwake() { ++deferDepth_; }
    void EndDeferAwake();
    bool deferringAwake() const { return deferDepth_ > 0; }
    void ComponentAttached(Component* component);
    void WakePending();
    void QueueStart(Behaviour* behaviour);

    // ---- destruction ----
    void QueueDestroy(Object* object, float delay);
    void DestroyGameObjectNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    void FlushDestroyQueue();
    // Destroys every object not kept across loads (all of them when `everything`).
    void DestroySceneObjects(bool everything);

    // ---- behaviour dispatch ----
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    // Each enabled behaviour on an active object that has started.
    void ForEachStartedBehaviour(const std::function<void(Behaviour&)>& visit);
    // Calls `call` and logs an exception with the behaviour's object name.
    static void SafeCall(const Component& context, const std::function<void()>& call);
    static void LogException(const Component* context, const char* what);

    // ---- routines ----
    CoroutineHandle StartRoutine(Behaviour* owner, Coroutine routine, std::string name);
    void StopRoutine(Behaviour* owner, CoroutineHandle handle);
    void StopRoutines(Behaviour* owner, const std::string* name);
    bool IsRoutineRunning(CoroutineHandle handle) const;
    void ResumeRoutines();
    void ResumeFixedRoutines();
    void ResumeEndOfFrameRoutines();
    std::size_t routineCount() const;

    // ---- delayed calls ----
    void AddInvoke(Behaviour* owner, std::string name, std::function<void()> call, float delay,
                   float repeatRate);
    void CancelInvokes(Behaviour* owner, const std::string* name);
    bool HasInvoke(const Behaviour* owner, const std::string* name) const;
    void RunInvokes();

    // Everything back to an empty world (tests).
    void Reset();
    int frame() const { return frame_; }
    void SetFrame(int frame) { frame_ = frame; }

private:
    struct Routine;
    struct Invocation {
        Behaviour* owner = nullptr;
        std::string name;
        std::function<void()> call;
        double dueTime = 0.0;
        float repeatRate = -1.0f;
        bool cancelled = false;
    };
    struct DelayedDestroy {
        Object* object;
        std::uint32_t slot;
        std::uint32_t generation;
        double dueTime;
    };
    enum class Wake { Waiting, Finished };

    Wake StepRoutine(Routine& routine);
    bool RoutineReady(Routine& routine) const;
    void FinishRoutine(Routine& routine);
    void CompactObjects();
    void CompactBehaviours();
    void RemoveBehaviour(Behaviour* behaviour);
    void AddTicking(Behaviour* behaviour);

    std::vector<GameObject*> objects_;  // owned; null where destroyed
    std::size_t liveObjects_ = 0;
    std::size_t deadObjects_ = 0;
    std::uint64_t nextCreationOrder_ = 1;

    int deferDepth_ = 0;
    std::vector<Component*> pendingWake_;
    std::vector<Behaviour*> pendingStart_;
    std::vector<Behaviour*> ticking_;  // started behaviours with a per-frame message
    bool tickingHasHoles_ = false;

    std::vector<Object*> destroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;

    std::vector<std::unique_ptr<Routine>> routines_;
    std::uint64_t nextRoutineId_ = 1;

    std::vector<Invocation> invokes_;
    int frame_ = 0;
};

}  // namespace engine
