#pragma once
// What Input reports for the current frame, and how the events queued since the last frame
// become it. Input, the simulator and the desktop gestures are its front ends.
//
// A frame (RunFrame, from the Input phase):
//   1. touches reported as Ended/Canceled last frame go; the rest turn Stationary;
//   2. events held back from last frame apply, then the simulator's step for this frame,
//      then the events queued by the window;
//   3. the desktop gestures end a wheel pinch that went idle;
//   4. mouse button 0 follows the primary touch; Down/Up flags, tilt and axes update.
// Each key, button and touch changes at most once per frame: an event that would change it
// a second time (a release in the frame of the press, a move in the frame a touch began)
// and every later event of the same key or touch wait for the next frame, so no press or
// phase is ever lost between two frames.
#include <bitset>
#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/input/DesktopGestures.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector3.h"

namespace engine {

class InputState {
public:
    static InputState& Get();

    // Window side: held until the next frame.
    void Queue(InputEvent event);
    // Input phase: turns the queued events into this frame's readings.
    void RunFrame(float deltaSeconds);
    // Everything released and forgotten (tests, scene restarts).
    void Reset();

    // Applies one event inside a frame, or holds it for the next. For a TouchDown, returns
    // the finger id it got (or -1 when it was dropped or held back).
    int Apply(const InputEvent& event);

    // ---- readings ----
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& touch(int index) const { return touches_[index].touch; }
    TouchSource touchSource(int index) const { return touches_[index].source; }
    // Touches that have not ended, from any source but `except`.
    int ActiveTouchCount(TouchSource except) const;
    Vector2 mousePosition() const { return mousePosition_; }
    Vector2 mouseDelta() const { return mouseDelta_; }
    Vector2 scrollDelta() const { return scrollDelta_; }
    bool KeyHeld(KeyCode key) const { return Bit(effective_, key); }
    bool KeyDown(KeyCode key) const { return Bit(effective_, key) && !Bit(previous_, key); }
    bool KeyUp(KeyCode key) const { return !Bit(effective_, key) && Bit(previous_, key); }
    bool AnyHeld() const { return effective_.any(); }
    bool AnyDown() const { return (effective_ & ~previous_).any(); }
    const std::string& inputString() const { return inputString_; }
    Vector3 acceleration() const;
    double clock() const { return clock_; }

private:
    static constexpr std::size_t kKeySlots = 512;
    using KeyBits = std::bitset<kKeySlots>;

    struct TouchRecord {
        Touch touch;
        TouchSource source = TouchSource::Script;
        std::int64_t deviceFinger = -1;
        Vector2 frameStart;  // position when this frame began
        Vector2 began;       // position where the touch began
        double lastChange = 0.0;
    };
    // What an event belongs to, for holding later events of the same thing back in order.
    enum class Channel { Key, Touch, DeviceFinger };
    using ChannelKey = std::pair<Channel, std::int64_t>;

    static bool Bit(const KeyBits& bits, KeyCode key);

    void BeginFrame(float deltaSeconds);
    void EndFrame(float deltaSeconds);
    void Defer(const InputEvent& event, ChannelKey channel);
    bool Blocked(ChannelKey channel) const { return blocked_.count(channel) > 0; }

    void ApplyKey(const InputEvent& event, int slot);
    void ApplyMouseButton(const InputEvent& event);
    void ApplyMouseMove(const InputEvent& event);
    void MoveMouse(Vector2 position);
    int ApplyTouchDown(const InputEvent& event);
    TouchRecord* TouchReadyFor(const InputEvent& event, int& id);
    void ApplyTouchMove(const InputEvent& event);
    void ApplyTouchEnd(const InputEvent& event);
    void ReleaseEverything();
    // The finger id an event is about, or -1; holds the event back (and returns -2) when
    // its device finger is waiting.
    int ResolveTouch(const InputEvent& event);
    TouchRecord* Find(int fingerId);
    int LowestFreeId() const;
    void UpdateTilt(float deltaSeconds);

    std::vector<InputEvent> queue_;
    std::vector<InputEvent> deferred_;
    std::set<ChannelKey> blocked_;
    KeyBits changed_;  // keys and buttons that changed this frame

    KeyBits held_;       // keys and real mouse buttons
    KeyBits effective_;  // held_, plus button 0 from the primary touch
    KeyBits previous_;   // effective_ of the last frame

    std::vector<TouchRecord> touches_;
    std::unordered_map<std::int64_t, int> deviceFingers_;
    int primaryTouch_ = -1;  // the touch that moves the mouse
    int mouseTouch_ = -1;    // the touch made from mouse button 0

    struct LastTap {
        double time = -1e9;
        Vector2 position;
        int count = 0;
    } lastTap_;

    Vector2 mousePosition_;
    Vector2 mouseDelta_;
    Vector2 scrollDelta_;
    std::string inputString_;
    Vector2 tilt_;
    double clock_ = 0.0;
    float frameDelta_ = 1.0f / 60.0f;
    bool inFrame_ = false;

    DesktopGestures gestures_;
};

}  // namespace engine
