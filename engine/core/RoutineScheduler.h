#pragma once
// Started routines: each a stack of coroutine frames, the innermost last, resumed in the
// frame phase its last yield asks for.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/OwnerIndex.h"
#include "engine/coroutine/Coroutine.h"

namespace engine {

class Behaviour;

class RoutineScheduler {
public:
    RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the first step at once.
    CoroutineHandle Start(Behaviour* owner, Coroutine routine, std::string name);
    void Stop(Behaviour* owner, CoroutineHandle handle);
    // The owner's routines (only those named `name`, when given).
    void StopAll(Behaviour* owner, const std::string* name);
    bool IsRunning(CoroutineHandle handle) const;
    void ResumeAfterUpdate();
    void ResumeFixed();
    void ResumeEndOfFrame();
    // The frame number waits count in.
    int frame() const { return frame_; }
    void SetFrame(int frame) { frame_ = frame; }
    std::size_t count() const { return byId_.size() - finished_; }
    void Clear();

private:
    struct Routine;
    enum class Wake { Waiting, Finished };

    Wake Step(Routine& routine);
    bool Ready(Routine& routine) const;
    void Finish(Routine& routine);
    void StopOne(Routine& routine);
    void EraseFinished();

    std::vector<std::unique_ptr<Routine>> routines_;
    std::unordered_map<std::uint64_t, Routine*> byId_;
    OwnerIndex<Routine> byOwner_;
    std::size_t finished_ = 0;  // finished but not erased yet
    std::uint64_t nextId_ = 1;
    int frame_ = 0;
};

}  // namespace engine
