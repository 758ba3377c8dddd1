/*
 * Turns queued input events into one snapshot per frame of keys, buttons, mouse, touches and tilt.
 * RunFrame drives it: BeginFrame clears the per-frame values, Apply sends an event to the handler
 * for its kind, and EndFrame derives the bits that KeyHeld, KeyDown and KeyUp read. A handler that
 * gets an event too early passes it to Defer, which also blocks its channel, so later events of
 * that channel line up behind it. Mouse and touch feed each other: button 0 makes a touch, while
 * the primary finger moves the mouse and holds button 0, and the touch source keeps the two from
 * looping.
 */
#include "engine/input/InputState.h"

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/InputAxes.h"
#include "engine/input/InputSimulator.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {

// Touch delta times never read 0, even in a frame of no time.
constexpr float kMinDeltaTime = 1e-4f;
// A second tap this soon after the last, this close to it, counts up the tap count.
constexpr double kMultiTapSeconds = 0.5;
constexpr float kTapSlopInches = 0.25f;
// Units per second the keyboard tilt moves toward the keys held.
constexpr float kTiltSpeed = 3.0f;

bool Ended(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

// Compares exactly, so even the smallest change of position counts as movement.
bool SamePoint(Vector2 a, Vector2 b) {
    return a.x == b.x && a.y == b.y;
}

// How far a tap may stray, in pixels, so that it covers the same physical distance on different
// displays: at 96 dpi it is 24 pixels.
float TapSlop() {
    return kTapSlopInches * Screen::dpi();
}

}  // namespace

InputState& InputState::Get() {
    static InputState state;
    return state;
}

// Slot 0 and codes past the table read as not held, which matches ApplyKey, where the same slots
// are refused.
bool InputState::Bit(const KeyBits& bits, KeyCode key) {
    auto slot = static_cast<std::size_t>(key);
    return slot > 0 && slot < kKeySlots && bits[slot];
}

void InputState::Queue(InputEvent event) {
    queue_.push_back(std::move(event));
}

void InputState::Reset() {
    queue_.clear();
    deferred_.clear();
    blocked_.clear();
    changed_.reset();
    held_.reset();
    effective_.reset();
    previous_.reset();
    touches_.clear();
    deviceFingers_.clear();
    primaryTouch_ = -1;
    mouseTouch_ = -1;
    // The default time lies far in the past, so the next touch starts again at tap count 1.
    lastTap_ = LastTap{};
    mousePosition_ = mouseDelta_ = scrollDelta_ = Vector2::zero();
    inputString_.clear();
    tilt_ = Vector2::zero();
    clock_ = 0.0;
    gestures_.Reset();
}

// ---- the frame ---------------------------------------------------------------------

void InputState::RunFrame(float deltaSeconds) {
    BeginFrame(deltaSeconds);
    inFrame_ = true;
    // Both lists move out before any event applies, because handlers refill deferred_ while these
    // loops run. What lands there waits for the next frame instead of being met again in this one.
    std::vector<InputEvent> held = std::move(deferred_);
    std::vector<InputEvent> queued = std::move(queue_);
    deferred_.clear();
    queue_.clear();
    // Held events are older than the queued ones, so they go first. One that is held back again
    // blocks its channel before newer events of that channel arrive.
    for (const InputEvent& event : held) {
        Apply(event);
    }
    InputSimulator::Advance(*this);
    for (const InputEvent& event : queued) {
        Apply(event);
    }
    // Runs while inFrame_ is still set, so an event applied from here takes effect now instead of
    // joining the queue.
    gestures_.EndFrame(*this);
    EndFrame(deltaSeconds);
    inFrame_ = false;
}

void InputState::BeginFrame(float deltaSeconds) {
    // Negative time is ignored, so the clock never runs backwards under the times stored in
    // lastChange and lastTap_.
    clock_ += std::max(deltaSeconds, 0.0f);
    frameDelta_ = std::max(deltaSeconds, kMinDeltaTime);
    // An ended touch stays listed for the rest of the frame that ended it, so readers can see its
    // last phase; it leaves here.
    std::erase_if(touches_, [](const TouchRecord& r) { return Ended(r.touch.phase); });
    if (primaryTouch_ >= 0 && !Find(primaryTouch_)) {
        primaryTouch_ = -1;
    }
    for (TouchRecord& record : touches_) {
        record.touch.phase = TouchPhase::Stationary;
        record.touch.deltaPosition = Vector2::zero();
        // Measured from the touch's last change, not from the last frame: a finger that has rested
        // for half a second reads about 0.5.
        record.touch.deltaTime =
            std::max(static_cast<float>(clock_ - record.lastChange), kMinDeltaTime);
        record.frameStart = record.touch.position;
    }
    mouseDelta_ = Vector2::zero();
    scrollDelta_ = Vector2::zero();
    inputString_.clear();
    // The held events are about to be tried again, so their channels must open first or they would
    // be deferred forever.
    blocked_.clear();
    changed_.reset();
}

void InputState::EndFrame(float deltaSeconds) {
    bool touchHoldsButton = false;
    // A primary touch that ended in this frame no longer holds button 0. Unless the real button is
    // down, KeyUp for Mouse0 is therefore true in the same frame that reports the touch as ended.
    if (const TouchRecord* primary = Find(primaryTouch_)) {
        touchHoldsButton = Input::simulateMouseWithTouches && !Ended(primary->touch.phase);
    }
    // Save before overwriting: KeyDown and KeyUp are the difference between these two sets.
    previous_ = effective_;
    effective_ = held_;
    if (touchHoldsButton) {
        effective_.set(static_cast<std::size_t>(KeyCode::Mouse0));
    }
    // Reads the keys through KeyHeld, so effective_ has to be final by now.
    UpdateTilt(deltaSeconds);
    InputAxes::Update(deltaSeconds);
}

void InputState::Defer(const InputEvent& event, ChannelKey channel) {
    deferred_.push_back(event);
    blocked_.insert(channel);
}

// ---- applying events ---------------------------------------------------------------

int InputState::Apply(const InputEvent& event) {
    // Outside RunFrame the event only joins the queue, so readings do not change between frames.
    if (!inFrame_) {
        Queue(event);
        return -1;
    }
    switch (event.kind) {
        case InputEvent::Kind::Key: {
            // Mouse buttons also have key codes. Sending them down the button path keeps the mouse
            // touch and the right-button gesture in step with the key bit.
            int button = MouseButtonOf(event.key);
            if (button >= 0) {
                ApplyMouseButton(InputEvent::MouseButtonChange(button, event.down));
            } else {
                ApplyKey(event, static_cast<int>(event.key));
            }
            return -1;
        }
        case InputEvent::Kind::MouseButton:
            ApplyMouseButton(event);
            return -1;
        case InputEvent::Kind::MouseMove:
            ApplyMouseMove(event);
            return -1;
        case InputEvent::Kind::Scroll:
            scrollDelta_ += event.delta;
            gestures_.OnScroll(*this, event.delta.y, mousePosition_);
            return -1;
        case InputEvent::Kind::TouchDown:
            return ApplyTouchDown(event);
        case InputEvent::Kind::TouchMove:
            ApplyTouchMove(event);
            return -1;
        case InputEvent::Kind::TouchUp:
        case InputEvent::Kind::TouchCancel:
            ApplyTouchEnd(event);
            return -1;
        case InputEvent::Kind::Text:
            inputString_ += event.text;
            return -1;
        case InputEvent::Kind::FocusLost:
            ReleaseEverything();
            return -1;
    }
    return -1;
}

void InputState::ApplyKey(const InputEvent& event, int slot) {
    if (slot <= 0 || slot >= static_cast<int>(kKeySlots)) {
        return;
    }
    ChannelKey channel{Channel::Key, slot};
    // Must come before the repeat test below. With press, release, press in one frame, the release
    // is waiting and held_ still says down, so the second press would be dropped as a repeat.
    if (Blocked(channel)) {
        Defer(event, channel);
        return;
    }
    if (held_[slot] == event.down) {
        return;  // key repeat, or a release of a key that was not down
    }
    // A press and release in one frame: the press sets the bit, the release waits here, and the
    // next frame clears it. KeyDown is true in the first frame and KeyUp in the second.
    if (changed_[slot]) {
        Defer(event, channel);
        return;
    }
    held_[slot] = event.down;
    changed_[slot] = true;
}

void InputState::ApplyMouseButton(const InputEvent& event) {
    if (event.button < 0 || event.button > 6) {
        return;
    }
    int slot = static_cast<int>(KeyCode::Mouse0) + event.button;
    // ApplyKey reports nothing back, so comparing the bit before and after tells whether the
    // change took effect. The touch and gesture must not run ahead of a deferred button.
    bool wasDown = held_[slot];
    ApplyKey(event, slot);
    if (held_[slot] == wasDown) {
        return;  // held back or no change
    }
    if (event.button == 1) {
        gestures_.OnRightButton(*this, event.down, mousePosition_);
    }
    if (event.button != 0) {
        return;
    }
    if (event.down) {
        // The id is kept so that later mouse moves and the release reach this same touch.
        mouseTouch_ = Apply(InputEvent::Touch(InputEvent::Kind::TouchDown, InputEvent::kAutoId,
                                              mousePosition_, TouchSource::Mouse));
    } else if (mouseTouch_ >= 0) {
        Apply(InputEvent::Touch(InputEvent::Kind::TouchUp, mouseTouch_, mousePosition_,
                                TouchSource::Mouse));
        mouseTouch_ = -1;
    }
}

void InputState::ApplyMouseMove(const InputEvent& event) {
    // Adds up, so several moves in one frame give their total. Without a delta of its own the
    // event is measured from the old position, so this must precede the assignment below.
    mouseDelta_ += event.hasDelta ? event.delta : event.position - mousePosition_;
    mousePosition_ = event.position;
    if (mouseTouch_ >= 0) {
        Apply(InputEvent::Touch(InputEvent::Kind::TouchMove, mouseTouch_, mousePosition_,
                                TouchSource::Mouse));
    }
    gestures_.OnMouseMove(*this, mousePosition_);
}

void InputState::MoveMouse(Vector2 position) {
    mouseDelta_ += position - mousePosition_;
    mousePosition_ = position;
}

// Releases go through Apply like ordinary key events, so letting go of Mouse0 also ends the mouse
// touch, and a key pressed in this very frame is released in the next. The slots are gathered
// first because Apply changes held_.
void InputState::ReleaseEverything() {
    std::vector<int> down;
    for (std::size_t slot = 1; slot < kKeySlots; ++slot) {
        if (held_[slot]) {
            down.push_back(static_cast<int>(slot));
        }
    }
    for (int slot : down) {
        Apply(InputEvent::KeyChange(static_cast<KeyCode>(slot), false));
    }
}

int InputState::ResolveTouch(const InputEvent& event) {
    if (event.source != TouchSource::Device) {
        return event.touchId;
    }
    ChannelKey device{Channel::DeviceFinger, event.deviceFinger};
    if (Blocked(device)) {
        Defer(event, device);
        return -2;
    }
    // A finger without an entry gives -1, and TouchReadyFor then drops the event.
    auto found = deviceFingers_.find(event.deviceFinger);
    return found == deviceFingers_.end() ? -1 : found->second;
}

int InputState::ApplyTouchDown(const InputEvent& event) {
    if (event.source == TouchSource::Device) {
        ChannelKey device{Channel::DeviceFinger, event.deviceFinger};
        if (Blocked(device)) {
            Defer(event, device);
            return -1;
        }
        if (deviceFingers_.count(event.deviceFinger) > 0) {
            return -1;  // the device repeated a finger that is already down
        }
    }
    int id = event.touchId;
    if (id == InputEvent::kAutoId) {
        // Ids of touches that ended this frame still count as used, so two records never share an
        // automatic id.
        id = LowestFreeId();
    } else {
        if (id < 0) {
            Debug::LogWarning("Touch down with a negative finger id " + std::to_string(id) +
                              " was ignored");
            return -1;
        }
        ChannelKey channel{Channel::Touch, id};
        if (Blocked(channel)) {
            Defer(event, channel);
            return -1;
        }
        if (const TouchRecord* existing = Find(id)) {
            if (Ended(existing->touch.phase)) {
                Defer(event, channel);  // the old touch is still reported this frame
            } else {
                Debug::LogWarning("Touch " + std::to_string(id) +
                                  " went down while already down; ignored");
            }
            return -1;
        }
    }

    TouchRecord record;
    record.source = event.source;
    record.deviceFinger = event.deviceFinger;
    record.frameStart = record.began = event.position;
    record.lastChange = clock_;
    Touch& touch = record.touch;
    touch.fingerId = id;
    touch.position = touch.rawPosition = event.position;
    touch.deltaPosition = Vector2::zero();
    touch.deltaTime = frameDelta_;
    touch.phase = TouchPhase::Began;
    // The time runs from the end of the last tap to the start of this touch. After a first tap
    // that ended at 2.0 seconds, a touch close by at 2.3 gets count 2, and one at 2.6 starts again
    // at 1.
    bool soonAfterTap = clock_ - lastTap_.time <= kMultiTapSeconds;
    bool nearTap = Vector2::Distance(event.position, lastTap_.position) <= TapSlop();
    touch.tapCount = soonAfterTap && nearTap ? lastTap_.count + 1 : 1;
    touches_.push_back(record);

    if (event.source == TouchSource::Device) {
        deviceFingers_[event.deviceFinger] = id;
    }
    // Only a finger moves the mouse, and only while no real press holds it.
    bool movesMouse = event.source == TouchSource::Device || event.source == TouchSource::Script;
    bool mousePressed = held_[static_cast<std::size_t>(KeyCode::Mouse0)];
    // One finger at a time drives the mouse, and it is chosen only as it goes down: when the
    // primary lifts, another finger already on the screen does not take over.
    if (movesMouse && !mousePressed && primaryTouch_ < 0 && Input::simulateMouseWithTouches) {
        primaryTouch_ = id;
        MoveMouse(event.position);
    }
    return id;
}

// The finger's record when this frame may apply the event to it; otherwise the event waits
// for a later frame (or belongs to no finger) and this gives nothing.
InputState::TouchRecord* InputState::TouchReadyFor(const InputEvent& event, int& id) {
    id = ResolveTouch(event);
    if (id < 0) {
        return nullptr;
    }
    ChannelKey channel{Channel::Touch, id};
    if (Blocked(channel)) {
        Defer(event, channel);
        return nullptr;
    }
    TouchRecord* record = Find(id);
    if (!record) {
        return nullptr;
    }
    const Touch& touch = record->touch;
    // Began must stay visible for a whole frame. If down, move and up arrive together, the first
    // frame reports Began and the other two wait; in the next frame both apply, and the touch
    // reads Ended at its new position. An event held behind an ended touch finds no record next
    // frame and is dropped, unless the id is in use again.
    if (touch.phase == TouchPhase::Began || Ended(touch.phase)) {
        Defer(event, channel);
        return nullptr;
    }
    return record;
}

void InputState::ApplyTouchMove(const InputEvent& event) {
    int id = -1;
    TouchRecord* record = TouchReadyFor(event, id);
    if (!record) {
        return;
    }
    Touch& touch = record->touch;
    if (SamePoint(event.position, touch.position)) {
        return;
    }
    // Only the first move of a frame sets the time. A second one would measure from the lastChange
    // just written and shrink deltaTime to the minimum.
    if (touch.phase == TouchPhase::Stationary) {
        touch.deltaTime = std::max(static_cast<float>(clock_ - record->lastChange), kMinDeltaTime);
        record->lastChange = clock_;
        touch.phase = TouchPhase::Moved;
    }
    touch.position = touch.rawPosition = event.position;
    // Measured from where the frame began, so moves add up: from x 100 to 104 and then 110 gives
    // 10, not 6.
    touch.deltaPosition = event.position - record->frameStart;
    if (id == primaryTouch_) {
        MoveMouse(event.position);
    }
}

void InputState::ApplyTouchEnd(const InputEvent& event) {
    int id = -1;
    TouchRecord* record = TouchReadyFor(event, id);
    if (!record) {
        return;
    }
    Touch& touch = record->touch;
    if (event.hasPosition && !SamePoint(event.position, touch.position)) {
        touch.position = touch.rawPosition = event.position;
        touch.deltaPosition = event.position - record->frameStart;
    }
    // A touch that already moved in this frame keeps the time that move set.
    if (touch.phase == TouchPhase::Stationary) {
        touch.deltaTime = std::max(static_cast<float>(clock_ - record->lastChange), kMinDeltaTime);
    }
    record->lastChange = clock_;
    bool lifted = event.kind == InputEvent::Kind::TouchUp;
    touch.phase = lifted ? TouchPhase::Ended : TouchPhase::Canceled;
    // Forgotten at once, so a new press of the same finger is not taken for a repeat.
    if (record->source == TouchSource::Device) {
        deviceFingers_.erase(record->deviceFinger);
    }
    // Only the start and end points are compared, and a canceled touch never counts as a tap.
    if (lifted && Vector2::Distance(record->began, touch.position) <= TapSlop()) {
        lastTap_ = LastTap{clock_, touch.position, touch.tapCount};
    }
    // Moves the mouse before EndFrame lets go of button 0, so the release is read at the point
    // where the finger lifted.
    if (id == primaryTouch_) {
        MoveMouse(touch.position);
    }
}

// ---- touches and tilt --------------------------------------------------------------

InputState::TouchRecord* InputState::Find(int fingerId) {
    if (fingerId < 0) {
        return nullptr;
    }
    for (TouchRecord& record : touches_) {
        if (record.touch.fingerId == fingerId) {
            return &record;
        }
    }
    return nullptr;
}

// Fills gaps first: with 0 and 2 in use it gives 1. The list is finite, so the loop ends.
int InputState::LowestFreeId() const {
    for (int id = 0;; ++id) {
        bool used = std::any_of(touches_.begin(), touches_.end(),
                                [id](const TouchRecord& r) { return r.touch.fingerId == id; });
        if (!used) {
            return id;
        }
    }
}

int InputState::ActiveTouchCount(TouchSource except) const {
    return static_cast<int>(std::count_if(touches_.begin(), touches_.end(), [&](const auto& r) {
        return r.source != except && !Ended(r.touch.phase);
    }));
}

// Opposite keys cancel to a target of 0. At 3 units per second, a 0.02 second frame moves the tilt
// by 0.06, and a full tilt takes a third of a second.
void InputState::UpdateTilt(float deltaSeconds) {
    auto held = [this](KeyCode a, KeyCode b) { return KeyHeld(a) || KeyHeld(b); };
    float targetX = (held(KeyCode::L, KeyCode::Keypad6) ? 1.0f : 0.0f) -
                    (held(KeyCode::J, KeyCode::Keypad4) ? 1.0f : 0.0f);
    float targetY = (held(KeyCode::I, KeyCode::Keypad8) ? 1.0f : 0.0f) -
                    (held(KeyCode::K, KeyCode::Keypad2) ? 1.0f : 0.0f);
    float step = kTiltSpeed * deltaSeconds;
    tilt_.x = Mathf::MoveTowards(tilt_.x, targetX, step);
    tilt_.y = Mathf::MoveTowards(tilt_.y, targetY, step);
}

// With no tilt this is (0, 0, -1). A full tilt along x gives about (0.71, 0, -0.71), since the
// length is kept at 1.
Vector3 InputState::acceleration() const {
    return Vector3(tilt_.x, tilt_.y, -1.0f).normalized();
}

}  // namespace engine
