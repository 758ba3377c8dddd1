#pragma once
// Turns SDL events into input events: window coordinates (y down) become screen pixels
// (y up); SDL's own mouse events made from touches are dropped, as the input state makes
// its own.
#include <SDL_events.h>

#include "engine/input/KeyCode.h"

namespace engine {

class InputState;

class SdlInput {
public:
    static void Translate(const SDL_Event& event, InputState& state);
    static KeyCode KeyFromSdl(SDL_Keycode key);
};

}  // namespace engine
