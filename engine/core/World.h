#pragma once
// The engine's bookkeeping of live scene objects, shared by the frame loop and the
// object API. Each job has its own part: the objects and their waking, destruction,
// starts and per-frame messages, routines, delayed calls. Game code does not use it
// directly.
#include <exception>
#include <string>

#include "engine/core/BehaviourTicker.h"
#include "engine/core/DestroyQueue.h"
#include "engine/core/InvokeScheduler.h"
#include "engine/core/ObjectTable.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

class Component;

class World {
public:
    static World& Get();

    ObjectTable& objects() { return objects_; }
    DestroyQueue& destruction() { return destruction_; }
    BehaviourTicker& behaviours() { return behaviours_; }
    RoutineScheduler& routines() { return routines_; }
    InvokeScheduler& invokes() { return invokes_; }

    // Calls `call` and logs whatever it throws with the component's object name.
    template <class Call>
    static void SafeCall(const Component& context, Call&& call) {
        try {
            call();
        } catch (const std::exception& error) {
            LogException(&context, error.what());
        } catch (...) {
            LogException(&context, "unknown exception");
        }
    }
    static void LogException(const Component* context, const char* what);

    // Everything back to an empty world (tests).
    void Reset();
    int frame() const { return routines_.frame(); }
    void SetFrame(int frame) { routines_.SetFrame(frame); }

private:
    World() = default;

    ObjectTable objects_;
    DestroyQueue destruction_;
    BehaviourTicker behaviours_;
    RoutineScheduler routines_;
    InvokeScheduler invokes_;
};

}  // namespace engine
