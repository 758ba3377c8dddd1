#pragma once
// What the level store calls of screens that build on it or beside it: the back key's
// loading flag, the guided round, the scatter's clear and the build replay. Those screens
// fill these in when they wake; a function left empty means that screen is not in the
// scene, and the store goes on without it (said below per function).
#include <functional>

#include "engine/coroutine/Coroutine.h"

namespace blockbox {

struct LevelStoreLinks {
    // The rebuilt board is complete (every piece of the slot is on it, the old ones are
    // gone): clears the back-key controller's loading flag. Also called when a rebuild or
    // an import fails, so the back key never stays dead.
    std::function<void()> boardComplete;
    // An opener is about to load the editor: sets the back-key controller's loading flag.
    std::function<void()> markLoading;
    // Starts the guided round on the manager object; false when there is no round, in
    // which case the store opens the slot at once.
    std::function<bool()> beginRound;
    // The scatter's clear routine, which empties the board; the autosave waits for it.
    // Empty: the autosave saves the board as it is.
    std::function<engine::Coroutine()> scatterClear;
    // The build replay runs, and shows every piece it hid.
    std::function<bool()> replayBusy;
    std::function<void()> showAllReplayPieces;

    // The one set of links of the running game.
    static LevelStoreLinks& Get();
    // Empties every function (tests).
    static void Reset();
};

}  // namespace blockbox
