/*
 * Turns pointer input into one list of samples per frame, either straight from Input's touches or
 * from queued calls. The manual source keeps two lists: calls not yet applied, and pointers that
 * are down. Poll drives it all, as it retires finished pointers, applies what the queue allows and
 * reports the rest, so it should run once per frame.
 */
#include "engine/ui/PointerSource.h"

#include <algorithm>
#include <utility>

#include "engine/input/Input.h"

namespace engine {
namespace {

PointerPhase PhaseOf(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return PointerPhase::Began;
        case TouchPhase::Moved:
            return PointerPhase::Moved;
        case TouchPhase::Stationary:
            return PointerPhase::Stationary;
        case TouchPhase::Ended:
            return PointerPhase::Ended;
        case TouchPhase::Canceled:
            return PointerPhase::Canceled;
    }
    // Reached only by a value outside the cases above, which then counts as a pointer that is down
    // and still.
    return PointerPhase::Stationary;
}

}  // namespace

// ---- Input ---------------------------------------------------------------------------

std::vector<PointerSample> InputPointerSource::Poll() {
    std::vector<PointerSample> samples;
    for (const Touch& touch : Input::touches()) {
        samples.push_back(
            {touch.fingerId, touch.position, touch.deltaPosition, PhaseOf(touch.phase)});
    }
    return samples;
}

std::optional<Vector2> InputPointerSource::hoverPosition() const {
    Vector3 mouse = Input::mousePosition();
    return Vector2(mouse.x, mouse.y);
}

Vector2 InputPointerSource::scrollDelta() const {
    return Input::mouseScrollDelta();
}

// ---- manual --------------------------------------------------------------------------

void ManualPointerSource::Press(int pointerId, const Vector2& position) {
    pending_.push_back({pointerId, PointerPhase::Began, position});
}

void ManualPointerSource::Move(int pointerId, const Vector2& position) {
    pending_.push_back({pointerId, PointerPhase::Moved, position});
}

void ManualPointerSource::Release(int pointerId) {
    // The position stays empty because Poll reads only the phase of a release or cancel; the
    // sample reports where the pointer last was.
    pending_.push_back({pointerId, PointerPhase::Ended, {}});
}

void ManualPointerSource::Cancel(int pointerId) {
    pending_.push_back({pointerId, PointerPhase::Canceled, {}});
}

std::vector<PointerSample> ManualPointerSource::Poll() {
    // Moves the stored wheel delta into this frame and clears it, so a Poll without a new
    // SetScroll reports zero.
    scroll_ = std::exchange(nextScroll_, Vector2::zero());
    // Ended pointers go; the rest start the frame still.
    std::erase_if(active_, [](const Active& a) {
        // A finished pointer was reported by the previous Poll. Dropping it before the queue is
        // read lets the same id be pressed again in this one.
        return a.phase == PointerPhase::Ended || a.phase == PointerPhase::Canceled;
    });
    for (Active& active : active_) {
        // Makes the delta zero unless a move is applied below.
        active.lastPosition = active.position;
        active.phase = PointerPhase::Stationary;
    }
    std::vector<int> changed;
    std::vector<Pending> later;
    for (const Pending& call : pending_) {
        // One applied call per pointer and Poll; later ones keep their order in the queue. Press
        // and Release of pointer 1 before one Poll give Began now, Ended at the next Poll, and no
        // sample at the one after. Two moves are spread out the same way.
        bool waits = std::find(changed.begin(), changed.end(), call.pointerId) != changed.end();
        if (waits) {
            later.push_back(call);
            continue;
        }
        auto found = std::find_if(active_.begin(), active_.end(),
                                  [&](const Active& a) { return a.pointerId == call.pointerId; });
        if (call.phase == PointerPhase::Began) {
            if (found != active_.end()) {
                // An ignored call is dropped without marking the pointer as changed, so its next
                // queued call can still apply in this Poll.
                continue;  // already down
            }
            active_.push_back({call.pointerId, call.position, call.position, PointerPhase::Began});
        } else if (found == active_.end()) {
            continue;  // not down
        } else if (call.phase == PointerPhase::Moved) {
            found->position = call.position;
            found->phase = PointerPhase::Moved;
        } else {
            found->phase = call.phase;
        }
        changed.push_back(call.pointerId);
    }
    pending_ = std::move(later);
    std::vector<PointerSample> samples;
    for (const Active& active : active_) {
        samples.push_back({active.pointerId, active.position, active.position - active.lastPosition,
                           active.phase});
    }
    return samples;
}

}  // namespace engine
