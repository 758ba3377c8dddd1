#pragma once
// The game's one window: SDL2 with an OpenGL 3.3 core context (through libepoxy).
// Headless runs use SDL's offscreen video driver, which still gives a real GL context
// (Mesa llvmpipe through EGL) without a display. The window reports its size to Screen.
#include <SDL2/SDL.h>

#include <functional>
#include <string>

namespace engine {

class Window {
public:
    // Opens the window and makes its context current. Without a display a windowed open
    // falls back to headless (logged). False, with a log line, when no GL 3.3 context
    // can be made.
    static bool Open(int width, int height, const std::string& title, bool headless = false);
    static void Close();
    static bool isOpen();
    static bool isHeadless();

    // Hands every pending SDL event to the listeners; false once the user asked to quit.
    static bool PollEvents();
    // Listeners get every event PollEvents takes (input reads them). Returns an id.
    static int AddEventListener(std::function<void(const SDL_Event&)> listener);
    static void RemoveEventListener(int id);

    static void SwapBuffers();
    // Resizes the window (and the headless frame); Screen follows.
    static void SetSize(int width, int height);
    static int width();
    static int height();
    static void SetTitle(const std::string& title);
    // Vertical sync for windowed runs (headless never waits).
    static void SetVSync(bool on);

    static SDL_Window* sdlWindow();
};

}  // namespace engine
