#pragma once
// What the editor's action buttons call of the screens built on this library: the local
// saver, the level store's last save, the photo album and the grown-up gate. The program
// fills them in; tests may fill them with their own. A tap on a button whose link is empty
// logs a warning naming it and does nothing.
#include <functional>

#include "engine/coroutine/Coroutine.h"

namespace blockbox {

struct ActionLinks {
    // Starts the local save of the creation (it marks the back key as saving).
    std::function<void()> startSave;
    // The slot the level store saved into last (0 before any save).
    std::function<int()> lastSavedSlot;
    // The routine that saves a screenshot into the photo album.
    std::function<engine::Coroutine()> saveScreenshot;
    // An arrow of the grown-up gate is on screen.
    std::function<bool()> gateShown;

    static ActionLinks& Get();
    static void Reset();
};

}  // namespace blockbox
