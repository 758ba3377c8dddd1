#pragma once
// OnMouseDown / OnMouseUp / OnMouseUpAsButton for the object under the pointer (mouse
// button 0, or the first finger through touch emulation). The app installs the picker
// (main camera + physics ray cast, after the UI has had its say); without one nothing is
// sent. Runs in the Input phase after the UI's event systems (InputSystem::kMouseEventsOrder).
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"

namespace engine {

class MouseEvents {
public:
    // The object under a screen point (pixels, y up), or null.
    using Picker = std::function<GameObject*(const Vector2& screenPoint)>;

    static void SetPicker(Picker picker);
    static bool hasPicker();
    // Input phase side: sends this frame's messages.
    static void Dispatch();
    // Forgets the object that got the last OnMouseDown (the picker stays).
    static void Reset();
};

}  // namespace engine
