#pragma once
// Brings up the engine's systems for the game: the window (or the headless frame), the
// render, input, UI, audio, physics, animation, tween, network and platform-kit systems,
// and the links between them (window events to input, the pointer picker for mouse
// messages behind the UI).
#include <string>

#include "engine/math/Vector2.h"

namespace blockbox {

class EngineSetup {
public:
    struct Options {
        bool headless = true;
        int width = 1024;
        int height = 768;
        std::string title = "Blockbox";
    };

    // Idempotent for the systems; opens the window once. False when a window (or the
    // headless context) was asked for and could not be made.
    static bool Start(const Options& options);
    // Installs the frame systems only (no window): for tests of game logic.
    static void InstallSystems();
    static void Stop();

    static bool hasWindow();
    // Polls the window; false once the user closed it.
    static bool PollEvents();
    static void Present();

    // Scripted input.
    static void Tap(engine::Vector2 position);
    static void Drag(engine::Vector2 from, engine::Vector2 to, int frames);
    static void Pinch(engine::Vector2 center, float startDistance, float endDistance, int frames);
    static void TwoFingerSwipe(engine::Vector2 from, engine::Vector2 to, int frames);
    // False (logged) for a key name that does not exist.
    static bool Key(const std::string& name, bool down, bool up);
    // Writes what the last frame drew to a PNG file; only with a window.
    static bool CaptureScreenshot(const std::string& path);
    static bool canCapture();
};

}  // namespace blockbox
