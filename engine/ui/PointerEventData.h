#pragma once
// What the event system knows about one pointer (a finger, or the mouse) and hands to
// the handlers it calls.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class PointerEventData {
public:
    enum class InputButton { Left, Right, Middle };
    // The mouse's pointer id (hover, wheel); fingers use their finger ids.
    static constexpr int kMousePointerId = -1;

    int pointerId = 0;
    // Pixels, origin bottom-left.
    Vector2 position;
    // Movement since the last event of this pointer.
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;
    InputButton button = InputButton::Left;

    // The object under the pointer, the one that took the press, the raw object hit at
    // the press, and the one being dragged.
    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerDrag;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    bool eligibleForClick = false;
    int clickCount = 0;
    float clickTime = 0.0f;
    bool dragging = false;
    // A drag starts only past the event system's threshold (sliders turn this off).
    bool useDragThreshold = true;

    bool used() const { return used_; }
    void Use() { used_ = true; }
    void Reset() { used_ = false; }
    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }

private:
    bool used_ = false;
};

}  // namespace engine
