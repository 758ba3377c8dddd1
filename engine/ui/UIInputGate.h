#pragma once
// What the scene's pointer handling asks before it takes a pointer: is the UI under it,
// or did the UI take it? The scene's mouse messages (MouseEvents) wire in by wrapping
// their picker: MouseEvents::SetPicker(UIInputGate::Guard(scenePicker)).
#include "engine/input/MouseEvents.h"
#include "engine/math/Vector2.h"

namespace engine {

class UIInputGate {
public:
    // UI graphics that take the pointer lie under the point now (pixels, origin
    // bottom-left).
    static bool IsPointerOverUI(const Vector2& screenPoint);
    // The pointer went down on the UI and is still down (or lifted this frame).
    static bool IsPointerCaptured(int pointerId);
    static bool AnyPointerCaptured();
    // A picker that finds nothing where the UI is or while the UI holds a pointer, and
    // asks `scenePicker` otherwise.
    static MouseEvents::Picker Guard(MouseEvents::Picker scenePicker);
};

}  // namespace engine
