/*
 * Runs started coroutines as stacks of frames, with the innermost frame on top. Start lists a
 * routine, indexes it by id and by owner, and runs its first step; later the three Resume passes
 * step it when the value its top frame yielded fits their phase. Step reports whether the routine
 * waits or is over, and its caller hands a finished one to Finish, which destroys the frames but
 * leaves the entry listed. EraseFinished frees entries at the end of ResumeAfterUpdate, so
 * references and positions hold while a pass runs game code.
 */
#include "engine/core/RoutineScheduler.h"

#include <exception>
#include <variant>

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"

namespace engine {

// Each one lives on the heap, so the raw pointers in byId_ and byOwner_ stay valid when routines_
// grows.
struct RoutineScheduler::Routine {
    std::uint64_t id = 0;
    Behaviour* owner = nullptr;
    std::string name;
    std::vector<Coroutine::Handle> stack;
    int yieldFrame = 0;
    // Counted on the clock of the timed wait that set it, game time or real time; other waits
    // leave the old value here.
    double resumeAt = 0.0;
    // True only inside resume(). A frame that is executing must not be destroyed, so StopOne holds
    // back while this is set.
    bool running = false;
    bool stopped = false;
    bool finished = false;
};

namespace {
// A frame's yielded nested routine that the scheduler has not taken yet is owned by it.
void DestroyFrame(Coroutine::Handle frame) {
    // Takes the nested handle out before destroying it, so the outer promise no longer names a
    // dead frame.
    if (auto* nested = std::get_if<Coroutine::Nested>(&frame.promise().yielded)) {
        if (Coroutine::Handle inner = std::exchange(nested->handle, {})) {
            DestroyFrame(inner);
        }
    }
    frame.destroy();
}

template <class Wait>
bool Yielded(const Coroutine::Handle& frame) {
    return std::holds_alternative<Wait>(frame.promise().yielded);
}
}  // namespace

RoutineScheduler::RoutineScheduler() = default;

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

// An invalid routine gives back a default handle and lists nothing. Otherwise the frame is
// released from the Coroutine and belongs to the stack from then on.
CoroutineHandle RoutineScheduler::Start(Behaviour* owner, Coroutine routine, std::string name) {
    if (!routine.valid()) {
        return {};
    }
    auto entry = std::make_unique<Routine>();
    entry->id = nextId_++;
    entry->owner = owner;
    entry->name = std::move(name);
    entry->stack.push_back(routine.Release());
    Routine& started = *entry;
    // Indexed before the first step, so code inside that step can already stop the routine through
    // its owner or name.
    byId_[started.id] = &started;
    byOwner_.Add(owner, &started);
    routines_.push_back(std::move(entry));
    CoroutineHandle handle{started.id};
    if (Step(started) == Wake::Finished) {
        Finish(started);
    }
    return handle;
}

// Resumes the top frame until one yields a real wait or the stack is empty. If an outer routine
// yields a nested one that never waits, a single call resumes the outer, pushes and resumes the
// inner, pops it, and resumes the outer again.
RoutineScheduler::Wake RoutineScheduler::Step(Routine& routine) {
    while (!routine.stack.empty()) {
        Coroutine::Handle frame = routine.stack.back();
        routine.running = true;
        frame.resume();
        routine.running = false;
        auto& promise = frame.promise();
        // An exception ends the whole routine, not just the frame that threw: the outer frames are
        // destroyed without being resumed.
        if (promise.exception) {
            std::exception_ptr error = std::exchange(promise.exception, nullptr);
            // A routine stopped in this step may have lost its owner in it too.
            const Behaviour* context = routine.stopped ? nullptr : routine.owner;
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                World::LogException(context, e.what());
            } catch (...) {
                World::LogException(context, "unknown exception in a routine");
            }
            return Wake::Finished;
        }
        if (routine.stopped) {
            return Wake::Finished;  // Finish takes a nested routine yielded in this step too
        }
        // A finished frame stays suspended at its end, so it has to be destroyed by hand before
        // its handle is dropped.
        if (frame.done()) {
            frame.destroy();
            routine.stack.pop_back();
            continue;  // the outer routine goes on at once
        }
        if (auto* nested = std::get_if<Coroutine::Nested>(&promise.yielded)) {
            // Ownership moves to the stack here. The handle must be taken first, because the
            // assignment below replaces the value that nested points into.
            Coroutine::Handle inner = std::exchange(nested->handle, {});
            promise.yielded = NextFrame{};
            if (inner) {
                routine.stack.push_back(inner);
            }
            continue;  // the nested routine's first step runs now
        }
        routine.yieldFrame = frame_;
        // Only timed waits need a deadline. Yielding 0.5 seconds at time 2.0 sets 2.5.
        if (auto* wait = std::get_if<WaitForSeconds>(&promise.yielded)) {
            routine.resumeAt = Time::timeAsDouble() + wait->seconds;
        } else if (auto* real = std::get_if<WaitForSecondsRealtime>(&promise.yielded)) {
            routine.resumeAt = Time::realtimeSinceStartupAsDouble() + real->seconds;
        }
        return Wake::Waiting;
    }
    return Wake::Finished;
}

// Needs a stack that is not empty. It may run game predicates, which can throw; ResumeAfterUpdate
// catches that.
bool RoutineScheduler::Ready(Routine& routine) const {
    const auto& yielded = routine.stack.back().promise().yielded;
    // Even a wait of zero seconds or a predicate that is already true lasts until a later frame:
    // yielded in frame 7, it is first considered in frame 8.
    bool laterFrame = frame_ > routine.yieldFrame;
    return std::visit(
        [&](const auto& wait) -> bool {
            using T = std::decay_t<decltype(wait)>;
            if constexpr (std::is_same_v<T, NextFrame>) {
                return laterFrame;
            } else if constexpr (std::is_same_v<T, WaitForSeconds>) {
                // The small allowance absorbs rounding in summed times: with a deadline of 2.5, a
                // clock at 2.4999999999 is enough.
                return laterFrame && Time::timeAsDouble() >= routine.resumeAt - 1e-9;
            } else if constexpr (std::is_same_v<T, WaitForSecondsRealtime>) {
                return laterFrame && Time::realtimeSinceStartupAsDouble() >= routine.resumeAt;
            } else if constexpr (std::is_same_v<T, WaitUntil>) {
                // An empty predicate counts as met, here and in WaitWhile, so it delays the
                // routine by a frame instead of holding it forever.
                return laterFrame && (!wait.predicate || wait.predicate());
            } else if constexpr (std::is_same_v<T, WaitWhile>) {
                return laterFrame && (!wait.predicate || !wait.predicate());
            } else if constexpr (std::is_same_v<T, std::shared_ptr<CustomYieldInstruction>>) {
                // This wait and the wait for another routine skip the later-frame test, so they
                // can end in the frame that yielded them. A null instruction does not wait.
                return !wait || !wait->keepWaiting();
            } else if constexpr (std::is_same_v<T, CoroutineHandle>) {
                return !IsRunning(wait);
            } else {
                return false;  // end of frame and fixed update resume in their own phases
            }
        },
        yielded);
}

// Must not be called while a frame of the routine is executing. Repeated calls do nothing, which
// keeps the finished_ count exact.
void RoutineScheduler::Finish(Routine& routine) {
    if (routine.finished) {
        return;
    }
    // Set before the frames go, since destructors of their locals may call back into Stop.
    routine.finished = true;
    ++finished_;
    // Innermost first, because a nested frame may refer to locals of the frame that yielded it.
    for (auto it = routine.stack.rbegin(); it != routine.stack.rend(); ++it) {
        DestroyFrame(*it);
    }
    routine.stack.clear();
}

void RoutineScheduler::StopOne(Routine& routine) {
    if (routine.finished) {
        return;
    }
    // A routine that stops itself is only marked; Step sees the mark once resume() returns, and
    // Step's caller then finishes it.
    routine.stopped = true;
    if (!routine.running) {
        Finish(routine);
    }
}

void RoutineScheduler::Stop(Behaviour* owner, CoroutineHandle handle) {
    auto it = byId_.find(handle.id);
    // A handle works only for the behaviour that started the routine; with another owner the call
    // is ignored.
    if (it != byId_.end() && it->second->owner == owner) {
        StopOne(*it->second);
    }
}

void RoutineScheduler::StopAll(Behaviour* owner, const std::string* name) {
    for (Routine* routine : byOwner_.Of(owner)) {
        if (!name || routine->name == *name) {
            StopOne(*routine);
        }
    }
}

bool RoutineScheduler::IsRunning(CoroutineHandle handle) const {
    auto it = byId_.find(handle.id);
    return it != byId_.end() && !it->second->finished;
}

void RoutineScheduler::EraseFinished() {
    if (finished_ == 0) {
        return;
    }
    // Both indexes drop the routine before erase_if frees it, so neither is left with a dangling
    // pointer.
    std::erase_if(routines_, [this](const std::unique_ptr<Routine>& routine) {
        if (!routine->finished) {
            return false;
        }
        byId_.erase(routine->id);
        byOwner_.Remove(routine->owner, routine.get());
        return true;
    });
    finished_ = 0;
}

void RoutineScheduler::ResumeAfterUpdate() {
    // The count is fixed up front because routines started during the pass have already had their
    // first step. Indexing is needed since such a start can reallocate routines_.
    std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Routine& routine = *routines_[i];
        if (routine.finished || routine.running || routine.stack.empty()) {
            continue;
        }
        bool ready = false;
        try {
            // A wait that throws ends its routine, and the others still get their turn.
            ready = Ready(routine);
        } catch (const std::exception& error) {
            World::LogException(routine.owner, error.what());
            Finish(routine);
            continue;
        } catch (...) {
            World::LogException(routine.owner, "unknown exception in a routine's wait");
            Finish(routine);
            continue;
        }
        if (ready && Step(routine) == Wake::Finished) {
            Finish(routine);
        }
    }
    EraseFinished();
}

// Has no frame test, so a routine that yields WaitForFixedUpdate again takes one step per call.
// Routines finished here stay listed until the next ResumeAfterUpdate.
void RoutineScheduler::ResumeFixed() {
    std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Routine& routine = *routines_[i];
        if (!routine.finished && !routine.running && !routine.stack.empty() &&
            Yielded<WaitForFixedUpdate>(routine.stack.back())) {
            if (Step(routine) == Wake::Finished) {
                Finish(routine);
            }
        }
    }
}

void RoutineScheduler::ResumeEndOfFrame() {
    std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Routine& routine = *routines_[i];
        if (!routine.finished && !routine.running && !routine.stack.empty() &&
            Yielded<WaitForEndOfFrame>(routine.stack.back()) && routine.yieldFrame <= frame_) {
            // Yielding end-of-frame again from here waits for the next frame's end.
            if (Step(routine) == Wake::Finished) {
                Finish(routine);
            } else {
                routine.yieldFrame = frame_ + 1;
            }
        }
    }
}

// Must not run from inside a routine's step, as Finish would destroy the executing frame. The id
// counter is not reset, so a handle from before can't match a routine started later.
void RoutineScheduler::Clear() {
    for (auto& routine : routines_) {
        Finish(*routine);
    }
    routines_.clear();
    byId_.clear();
    byOwner_.Clear();
    finished_ = 0;
    frame_ = 0;
}

}  // namespace engine
