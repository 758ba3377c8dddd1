#pragma once
// The mouse cursor's lock and visibility. Applied to SDL when its video is up (a window);
// kept otherwise, and applied by Reapply once the window exists.
#include "engine/input/CursorLockMode.h"

namespace engine {

class Cursor {
public:
    static CursorLockMode lockState();
    static void SetLockState(CursorLockMode mode);
    static bool visible();
    static void SetVisible(bool visible);
    // The window calls this after it opens.
    static void Reapply();
};

}  // namespace engine
