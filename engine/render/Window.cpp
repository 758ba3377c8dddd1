/*
 * Runs a single SDL2 window and its OpenGL context from one process-wide state record that the
 * static methods share. Open starts SDL video, creates the window and context, then publishes the
 * mode and drawable size and tells RenderDevice about the context. Close takes down the context
 * and window but leaves video running for a later Open. PollEvents drains SDL's queue, records a
 * quit request, keeps Screen in step with size changes and hands events to the listeners. The
 * public calls that act on the SDL window check that there is one first.
 */
#include "engine/render/Window.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderDevice.h"

namespace engine {

namespace {

struct Listener {
    int id;
    std::function<void(const SDL_Event&)> call;
};

struct WindowState {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // The mode really in use, so it is also true when a windowed Open fell back. Close leaves it
    // as it was.
    bool headless = false;
    bool quit = false;
    // Set once and not cleared by Close, so the driver picked at the first successful start also
    // serves later windows.
    bool videoStarted = false;
    bool libraryHeld = false;
    std::vector<Listener> listeners;
    // Only counts up, so a removed listener's id is not handed to a later one.
    int nextListenerId = 1;
};

WindowState& state() {
    // Allocated once and not deleted, so the state stays usable while other static objects are
    // destroyed at exit.
    static auto* instance = new WindowState();
    return *instance;
}

void ReportSize() {
    WindowState& s = state();
    int w = 0, h = 0;
    // Asks for pixels, not window units: on a high-DPI display an 800 x 600 window may have a 1600
    // x 1200 drawable. The window must exist here.
    SDL_GL_GetDrawableSize(s.window, &w, &h);
    Screen::SetSize(w, h);
}

bool InitVideo(bool headless) {
    WindowState& s = state();
    if (s.videoStarted) {
        return true;  // kept from an earlier window (the driver stays loaded)
    }
    if (headless) {
        // Must be chosen before the video subsystem starts.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    // A failure leaves videoStarted false, so Open can call again and try the offscreen driver.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Debug::LogWarning(std::string("Window: SDL video did not start: ") + SDL_GetError());
        return false;
    }
    s.videoStarted = true;
    return true;
}

bool MakeWindow(int width, int height, const std::string& title, bool headless) {
    WindowState& s = state();
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE;
    s.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                width, height, flags);
    if (!s.window) {
        Debug::LogError(std::string("Window: cannot create the window: ") + SDL_GetError());
        return false;
    }
    s.context = SDL_GL_CreateContext(s.window);
    if (!s.context) {
        Debug::LogError(std::string("Window: no OpenGL 3.3 core context: ") + SDL_GetError());
        SDL_DestroyWindow(s.window);
        // Cleared so that isOpen stays false and a later Open starts afresh.
        s.window = nullptr;
        return false;
    }
    SDL_GL_MakeCurrent(s.window, s.context);
    SDL_GL_SetSwapInterval(headless ? 0 : 1);
    // One more hold on the GL library, so closing the window does not unload the driver:
    // its allocations then stay attributable (leak checks can tell them from ours), and a
    // reopened window starts faster.
    if (!s.libraryHeld) {
        // A null path loads the default library. A failure is not fatal: the flag stays false and
        // the next window tries again.
        s.libraryHeld = SDL_GL_LoadLibrary(nullptr) == 0;
    }
    return true;
}

}  // namespace

bool Window::Open(int width, int height, const std::string& title, bool headless) {
    WindowState& s = state();
    if (s.window) {
        Debug::LogWarning("Window.Open: a window is already open; resizing it instead");
        // Only the size is applied here; the title and headless arguments have no effect on an
        // open window.
        SetSize(width, height);
        return true;
    }
    if (width <= 0 || height <= 0) {
        Debug::LogError("Window.Open: size " + std::to_string(width) + " x " +
                        std::to_string(height) + " must be positive");
        return false;
    }
    // With no display, InitVideo(false) fails, headless turns true and the next test starts video
    // a second time with the offscreen driver.
    if (!headless && !InitVideo(false)) {
        Debug::LogWarning("Window: no display; running headless");
        headless = true;
    }
    if (headless && !InitVideo(true)) {
        return false;
    }
    if (!MakeWindow(width, height, title, headless)) {
        return false;
    }
    // Written only once the window exists, so a failed Open keeps the old values. Resetting quit
    // lets a reopened window run after an earlier quit.
    s.headless = headless;
    s.quit = false;
    Application::SetHeadless(headless);
    ReportSize();
    RenderDevice::ContextCreated();
    Debug::Log(std::string("Window: ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) +
               ", OpenGL " + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + ", " +
               (headless ? "headless" : "windowed") + " " + std::to_string(Screen::width()) +
               " x " + std::to_string(Screen::height()));
    return true;
}

void Window::Close() {
    WindowState& s = state();
    if (!s.window) {
        return;
    }
    // Called while the context still exists; GL objects can no longer be released one by one after
    // it is deleted.
    RenderDevice::ContextLost();
    SDL_GL_DeleteContext(s.context);
    SDL_DestroyWindow(s.window);
    s.context = nullptr;
    s.window = nullptr;
    // SDL video stays up with the GL library held: unloading the driver would leave its
    // allocations without a module, and reopening would load it all again.
}

bool Window::isOpen() {
    return state().window != nullptr;
}

bool Window::isHeadless() {
    return state().headless;
}

bool Window::PollEvents() {
    WindowState& s = state();
    if (!s.window) {
        // Without a window no events are taken. After a quit and Close this stays false until the
        // next successful Open.
        return !s.quit;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            // Only noted: the loop goes on, so the listeners still get this event and those queued
            // behind it.
            s.quit = true;
        } else if (event.type == SDL_WINDOWEVENT &&
                   (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    event.window.event == SDL_WINDOWEVENT_RESIZED)) {
            // Done before the listeners run, so they already find the new size in Screen.
            ReportSize();
        }
        // Copy: a listener may add or remove listeners.
        std::vector<Listener> listeners = s.listeners;
        // Because of the copy, a listener removed during this event may still be called for it,
        // and one added now first hears the next event.
        for (const Listener& listener : listeners) {
            listener.call(event);
        }
    }
    return !s.quit;
}

int Window::AddEventListener(std::function<void(const SDL_Event&)> listener) {
    WindowState& s = state();
    const int id = s.nextListenerId++;
    s.listeners.push_back({id, std::move(listener)});
    return id;
}

void Window::RemoveEventListener(int id) {
    auto& list = state().listeners;
    // An unknown id matches nothing and leaves the list as it was.
    list.erase(
        std::remove_if(list.begin(), list.end(), [id](const Listener& l) { return l.id == id; }),
        list.end());
}

void Window::SwapBuffers() {
    if (SDL_Window* window = state().window) {
        SDL_GL_SwapWindow(window);
    }
}

void Window::SetSize(int width, int height) {
    WindowState& s = state();
    if (!s.window || width <= 0 || height <= 0) {
        return;
    }
    SDL_SetWindowSize(s.window, width, height);
    ReportSize();
    // The offscreen driver keeps its surface size; follow what was asked for.
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(s.window, &w, &h);
    if (w != width || h != height) {
        Debug::LogWarning("Window.SetSize: the drawable is " + std::to_string(w) + " x " +
                          std::to_string(h) + ", not the requested size");
    }
}

int Window::width() {
    // Reads Screen rather than SDL, so it needs no open window.
    return Screen::width();
}

int Window::height() {
    return Screen::height();
}

void Window::SetTitle(const std::string& title) {
    if (SDL_Window* window = state().window) {
        SDL_SetWindowTitle(window, title.c_str());
    }
}

void Window::SetVSync(bool on) {
    // Headless windows keep the interval of 0 set in MakeWindow, so swaps do not wait for a
    // display.
    if (state().window && !state().headless) {
        SDL_GL_SetSwapInterval(on ? 1 : 0);
    }
}

SDL_Window* Window::sdlWindow() {
    return state().window;
}

}  // namespace engine
