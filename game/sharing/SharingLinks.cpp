/*
 * Fills the callbacks through which the board and the level store ask about the replay and the
 * gate, so that neither has to include the sharing classes.
 */
#include "game/sharing/SharingLinks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include "game/board/BoardLinks.h"
#include "game/foundation/SceneLookup.h"
#include "game/levels/LevelStoreLinks.h"
#include "game/sharing/BuildReplay.h"
#include "game/sharing/SharingNames.h"
#include "game/sharing/SwipeArrowGate.h"

namespace blockbox {

// The callbacks capture nothing and search the scene each time they are called, so they outlive a
// scene change and never hold a destroyed component. Calling this again merely assigns the same
// callbacks anew.
void SharingLinks::LinkBoard() {
    BoardLinks& links = BoardLinks::Get();
    links.replayBusy = [] {
        auto replay = ComponentOfTagged<BuildReplay>(SharingNames::replayTag);
        return replay && replay->replaying;
    };
    links.gateShown = [] {
        auto gate = ComponentOfNamed<SwipeArrowGate>(SharingNames::gateObjectName);
        return gate && gate->shown;
    };
    LevelStoreLinks& store = LevelStoreLinks::Get();
    store.replayBusy = [] {
        auto replay = ComponentOfTagged<BuildReplay>(SharingNames::replayTag);
        return replay && replay->replaying;
    };
    store.showAllReplayPieces = [] {
        // Without a replay object there are no hidden pieces to reveal, so the call does nothing.
        if (auto replay = ComponentOfTagged<BuildReplay>(SharingNames::replayTag)) {
            replay->RevealAll();
        }
    };
}

}  // namespace blockbox
