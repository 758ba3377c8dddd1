#pragma once
// Hooks input into the frame: the state update at the start of the Input phase, mouse
// messages at its end, so systems in between (the UI's event system) read this frame's
// input and can take the pointer before the scene does.
namespace engine {

class InputSystem {
public:
    static constexpr int kStateOrder = -1000;
    static constexpr int kMouseEventsOrder = 1000;

    // Idempotent.
    static void Install();
    static bool installed();
};

}  // namespace engine
