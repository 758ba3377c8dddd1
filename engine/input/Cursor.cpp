/*
 * Keeps the requested cursor mode and visibility in file-level state and pushes both to SDL on
 * every change. The getters return the stored request, not what SDL reports.
 */
#include "engine/input/Cursor.h"

#include <SDL.h>

namespace engine {
namespace {

CursorLockMode lockMode = CursorLockMode::None;
bool cursorVisible = true;

void Apply() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        return;
    }
    SDL_SetRelativeMouseMode(lockMode == CursorLockMode::Locked ? SDL_TRUE : SDL_FALSE);
    SDL_Window* window = SDL_GetKeyboardFocus();
    if (!window) {
        window = SDL_GetMouseFocus();
    }
    // With no focused window the grab is left unchanged. Any mode but Confined releases it,
    // including Locked, which relies on relative mode.
    if (window) {
        SDL_SetWindowGrab(window, lockMode == CursorLockMode::Confined ? SDL_TRUE : SDL_FALSE);
    }
    SDL_ShowCursor(cursorVisible ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace

CursorLockMode Cursor::lockState() {
    return lockMode;
}

void Cursor::SetLockState(CursorLockMode mode) {
    lockMode = mode;
    Apply();
}

bool Cursor::visible() {
    return cursorVisible;
}

void Cursor::SetVisible(bool visible) {
    cursorVisible = visible;
    Apply();
}

void Cursor::Reapply() {
    Apply();
}

}  // namespace engine
