/*
 * Queues scripted input and plays it into the InputState, one Advance per Input phase. Each public
 * call becomes a Scripted entry holding a closure: Instant wraps a single action, while Gesture
 * wraps one that is called with a rising step number until it reports that it is done. Advance
 * works from the front of the queue, so calls happen strictly in the order they were made. Bad
 * arguments are rejected when the call is made, before anything is queued.
 */
#include "engine/input/InputSimulator.h"

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>

#include "engine/input/InputEvent.h"
#include "engine/input/InputState.h"

namespace engine {
namespace {

// One queued call: `run(state, step)` does step number `step` and says whether it was the
// last one.
struct Scripted {
    std::function<bool(InputState&, int)> run;
    // 1 marks an instant call and more than 1 a gesture; both Advance and pendingFrames tell them
    // apart by this.
    int frames = 1;
    // The number of the step to run next, which is also how many steps are already done.
    int step = 0;
};

std::deque<Scripted>& Timeline() {
    static std::deque<Scripted> timeline;
    return timeline;
}

void Instant(std::function<void(InputState&)> action) {
    // Returning true ends the entry after its only step, which lets Advance go straight on to the
    // next one in the same frame.
    Timeline().push_back({[action = std::move(action)](InputState& state, int) {
                              action(state);
                              return true;
                          },
                          1});
}

// `frames` must equal the number of steps `run` takes before it returns true: Advance goes by the
// return value, but pendingFrames counts with `frames`.
void Gesture(int frames, std::function<bool(InputState&, int)> run) {
    Timeline().push_back({std::move(run), frames});
}

InputEvent ScriptTouch(InputEvent::Kind kind, int id, Vector2 position) {
    return InputEvent::Touch(kind, id, position, TouchSource::Script);
}

// Returns the finger id that Apply reports. The id is picked only when the touch lands, so a
// gesture has to keep it for its later moves and its lift.
int Down(InputState& state, Vector2 position) {
    return state.Apply(ScriptTouch(InputEvent::Kind::TouchDown, InputEvent::kAutoId, position));
}
void Move(InputState& state, int id, Vector2 position) {
    state.Apply(ScriptTouch(InputEvent::Kind::TouchMove, id, position));
}
void Up(InputState& state, int id, Vector2 position) {
    state.Apply(ScriptTouch(InputEvent::Kind::TouchUp, id, position));
}

// Also protects Fingers, which divides by the frame count.
void RequireFrames(const char* gesture, int frames) {
    if (frames < 1) {
        throw std::invalid_argument(std::string(gesture) + " needs at least 1 frame, got " +
                                    std::to_string(frames));
    }
}

// A gesture of `count` fingers whose positions at progress t in [0, 1] come from `place`.
void Fingers(int count, int frames, std::function<Vector2(int finger, float t)> place) {
    // The two extra frames are the press and the lift. With frames = 4, step 0 presses at t = 0,
    // steps 1 to 4 move to t = 0.25, 0.5, 0.75 and 1, and step 5 lifts at t = 1. The ids live
    // inside the closure, which is why it is mutable, and carry over from step to step.
    Gesture(frames + 2, [count, frames, place = std::move(place), ids = std::vector<int>()](
                            InputState& state, int step) mutable {
        if (step == 0) {
            for (int f = 0; f < count; ++f) {
                ids.push_back(Down(state, place(f, 0.0f)));
            }
            return false;
        }
        if (step <= frames) {
            float t = static_cast<float>(step) / static_cast<float>(frames);
            for (int f = 0; f < count; ++f) {
                Move(state, ids[f], place(f, t));
            }
            return false;
        }
        for (int f = 0; f < count; ++f) {
            Up(state, ids[f], place(f, 1.0f));
        }
        return true;
    });
}

}  // namespace

void InputSimulator::Tap(Vector2 position) {
    Gesture(2, [position, id = -1](InputState& state, int step) mutable {
        if (step == 0) {
            id = Down(state, position);
            return false;
        }
        Up(state, id, position);
        return true;
    });
}

void InputSimulator::Drag(Vector2 from, Vector2 to, int frames) {
    RequireFrames("Drag", frames);
    Fingers(1, frames, [from, to](int, float t) { return Vector2::Lerp(from, to, t); });
}

void InputSimulator::Pinch(Vector2 center, float startDistance, float endDistance, int frames) {
    RequireFrames("Pinch", frames);
    if (startDistance < 0.0f || endDistance < 0.0f) {
        throw std::invalid_argument("Pinch distances must not be negative");
    }
    Fingers(2, frames, [center, startDistance, endDistance](int finger, float t) {
        // Each finger stands half the distance from the center: 40 pixels apart around x = 100
        // puts them at 80 and 120.
        float half = Mathf::Lerp(startDistance, endDistance, t) * 0.5f;
        return center + Vector2(finger == 0 ? -half : half, 0.0f);
    });
}

void InputSimulator::TwoFingerSwipe(Vector2 from, Vector2 to, int frames) {
    RequireFrames("TwoFingerSwipe", frames);
    Vector2 direction = (to - from).normalized();
    if (direction.sqrMagnitude() == 0.0f) {
        direction = Vector2::up();
    }
    // The direction turned by 90 degrees, scaled to half the spacing. A swipe to the right gives
    // (0, 40), so finger 0 runs 40 pixels below the midpoint and finger 1 the same above it.
    Vector2 across = Vector2(-direction.y, direction.x) * (kSwipeFingerSpacing * 0.5f);
    Fingers(2, frames, [from, to, across](int finger, float t) {
        Vector2 middle = Vector2::Lerp(from, to, t);
        return finger == 0 ? middle - across : middle + across;
    });
}

void InputSimulator::TouchDown(int fingerId, Vector2 position) {
    Instant([=](InputState& state) {
        state.Apply(ScriptTouch(InputEvent::Kind::TouchDown, fingerId, position));
    });
}

void InputSimulator::TouchMove(int fingerId, Vector2 position) {
    Instant([=](InputState& state) { Move(state, fingerId, position); });
}

void InputSimulator::TouchUp(int fingerId) {
    Instant([=](InputState& state) {
        InputEvent up = ScriptTouch(InputEvent::Kind::TouchUp, fingerId, Vector2::zero());
        // The caller gave no position, and Touch marks every lift as having one. Clearing the flag
        // keeps the zero vector from passing for a real place in the corner of the screen.
        up.hasPosition = false;
        state.Apply(up);
    });
}

void InputSimulator::TouchCancel(int fingerId) {
    Instant([=](InputState& state) {
        state.Apply(ScriptTouch(InputEvent::Kind::TouchCancel, fingerId, Vector2::zero()));
    });
}

void InputSimulator::KeyDown(KeyCode key) {
    Instant([=](InputState& state) {
        // Has to be read before the press is applied, as the key may count as held afterwards.
        // Text is added only for a fresh press, so a repeated KeyDown without a release types its
        // character once.
        bool wasHeld = state.KeyHeld(key);
        state.Apply(InputEvent::KeyChange(key, true));
        char typed = KeyCodeCharacter(key);
        if (typed != 0 && !wasHeld) {
            InputEvent text;
            text.kind = InputEvent::Kind::Text;
            text.text = std::string(1, typed);
            state.Apply(text);
        }
    });
}

void InputSimulator::KeyUp(KeyCode key) {
    Instant([=](InputState& state) { state.Apply(InputEvent::KeyChange(key, false)); });
}

void InputSimulator::KeyPress(std::string_view keyName) {
    KeyCode key = KeyCodeFromName(keyName);
    if (key == KeyCode::None) {
        throw std::invalid_argument("Input Key named: " + std::string(keyName) + " is unknown");
    }
    KeyPress(key);
}

void InputSimulator::KeyPress(KeyCode key) {
    KeyDown(key);
    // The release waits for the next frame, as the state holds back a second change of a
    // key within one frame.
    KeyUp(key);
}

void InputSimulator::TypeText(std::string_view text) {
    // Copied into a string because the closure runs in a later frame, when the characters behind
    // the view may be gone.
    Instant([text = std::string(text)](InputState& state) {
        InputEvent event;
        event.kind = InputEvent::Kind::Text;
        event.text = text;
        state.Apply(event);
    });
}

void InputSimulator::MouseMove(Vector2 position) {
    Instant([=](InputState& state) { state.Apply(InputEvent::MouseMoveTo(position)); });
}

void InputSimulator::MouseButton(int button, bool down) {
    Instant([=](InputState& state) { state.Apply(InputEvent::MouseButtonChange(button, down)); });
}

void InputSimulator::Scroll(Vector2 delta) {
    Instant([=](InputState& state) { state.Apply(InputEvent::ScrollBy(delta)); });
}

bool InputSimulator::busy() {
    return !Timeline().empty();
}

int InputSimulator::pendingFrames() {
    // Instant calls share a frame with each other and with the first step of the gesture
    // that follows them.
    int frames = 0;
    // Set while instant calls have no gesture after them to share a frame with. KeyDown, Tap,
    // KeyUp comes to 3: the press shares the first frame of the tap, the tap takes 2, and the
    // release needs one more.
    bool instantsWaiting = false;
    for (const Scripted& call : Timeline()) {
        if (call.frames > 1) {
            // A gesture already under way counts only the steps it has left.
            frames += call.frames - call.step;
            instantsWaiting = false;
        } else {
            instantsWaiting = true;
        }
    }
    return frames + (instantsWaiting ? 1 : 0);
}

void InputSimulator::Clear() {
    Timeline().clear();
}

void InputSimulator::Advance(InputState& state) {
    auto& timeline = Timeline();
    while (!timeline.empty()) {
        Scripted& call = timeline.front();
        // The step number goes up before the closure runs, so each Advance hands a gesture its
        // next step.
        bool last = call.run(state, call.step++);
        if (!last) {
            return;
        }
        // Read before pop_front, which destroys the entry that `call` refers to.
        bool gesture = call.frames > 1;
        timeline.pop_front();
        if (gesture) {
            return;  // the next call starts next frame
        }
    }
}

}  // namespace engine
