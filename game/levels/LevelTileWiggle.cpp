/*
 * Runs the delete mode of one tile from the badge that is its child. A press calls LockScreen, and
 * the release calls StartWiggle, which blocks further controls and opens the pop-up. StopWiggle
 * ends the mode, erasing the slot when asked, and Update rocks the tile only in between. What the
 * first two switch, StopWiggle must switch back, so a control added on one side needs its
 * counterpart on the other.
 */
#include "game/levels/LevelTileWiggle.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/foundation/ModeButton.h"
#include "game/foundation/ScalePopup.h"
#include "game/foundation/TileColliders.h"
#include "game/levels/BrowserNames.h"
#include "game/levels/LevelBrowser.h"
#include "game/levels/LevelSlotEraser.h"
#include "game/levels/ScratchButton.h"

namespace blockbox {

using engine::GameObject;
using engine::Transform;
using N = BrowserNames;

void LevelTileWiggle::Start() {
    browserObject = GameObject::FindWithTag(N::browserTag);
    tilePage = GameObject::FindWithTag(N::tilePageTag);
    stripObject = GameObject::FindWithTag(N::extraButtonsTag);
    popupObject = GameObject::FindWithTag(N::popupTag);
    blocker = GameObject::FindWithTag(N::browserBlockerTag);
    modeB = GameObject::FindWithTag(N::modeBTag);
    modeA = GameObject::FindWithTag(N::modeATag);
    share = GameObject::FindWithTag(N::shareButtonTag);
    scratchButton = GameObject::FindWithTag(N::scratchButtonTag);
    if (Transform* tile = Tile()) {
        // Update replaces only z, so x and y come from the angles taken here.
        baseAngles = tile->eulerAngles();
    }
}

void LevelTileWiggle::Update() {
    if (!wiggling) {
        return;
    }
    constexpr float turn = 6.2831855f;
    // Wrapping at a full turn causes no jump, because the sine in RockAngle runs through exactly
    // 50 cycles over that range.
    phase = std::fmod(phase + engine::Time::deltaTime(), turn);
    if (Transform* tile = Tile()) {
        tile->SetRotation(engine::Quaternion::Euler(
            engine::Vector3(baseAngles.x, baseAngles.y, RockAngle(phase))));
    }
}

float LevelTileWiggle::RockAngle(float phase) {
    // The angle swings between -4 and 4 degrees about eight times a second, as 50 radians are
    // nearly 8 cycles.
    return std::sin(phase * rockRate) * rockDegrees;
}

void LevelTileWiggle::LockScreen() {
    if (blocker) {
        TileColliders::SetTile(*blocker, false);
    }
    ArmModes(false);
}

void LevelTileWiggle::StartWiggle() {
    Transform* tile = Tile();
    if (!tile) {
        return;
    }
    // Taken before Update starts turning the tile, so StopWiggle can put the earlier pose back.
    savedRotation = tile->rotation();
    wiggling = true;
    SetScratchBlocked(true);
    if (tilePage) {
        TileColliders::DisableAll(*tilePage);
    }
    SetStripColliders(false);
    if (!popupObject) {
        return;
    }
    if (auto popup = popupObject->GetComponent<ScalePopup>()) {
        popup->SetItemName(tile->gameObjectPtr()->name);
        StartCoroutine(popup->Open());
    }
}

void LevelTileWiggle::StopWiggle(bool deleteSlot) {
    wiggling = false;
    Transform* tile = Tile();
    if (tile) {
        tile->SetRotation(savedRotation);
    }
    // The erase comes before EnableUsed and LoadThumbnails, so both run on what it leaves behind.
    if (deleteSlot && tile) {
        LevelSlotEraser::Erase(TileColliders::SlotOf(*tile->gameObjectPtr()));
    }
    SetScratchBlocked(false);
    if (tilePage) {
        TileColliders::EnableUsed(*tilePage);
    }
    SetStripColliders(true);
    if (blocker) {
        TileColliders::SetTile(*blocker, true);
    }
    if (deleteSlot && browserObject) {
        if (auto browser = browserObject->GetComponent<LevelBrowser>()) {
            StartCoroutine(browser->LoadThumbnails());
        }
    }
    ArmModes(true);
}

Transform* LevelTileWiggle::Tile() const {
    return gameObjectPtr()->transformPtr()->parentPtr();
}

void LevelTileWiggle::SetStripColliders(bool enabled) {
    if (!stripObject) {
        return;
    }
    for (Transform* child : stripObject->transformPtr()->children()) {
        // The marker is skipped: LevelTileStrip gives it no collider, unlike the tiles.
        if (child->gameObjectPtr()->name != N::stripMarkerName) {
            TileColliders::SetTile(*child->gameObjectPtr(), enabled);
        }
    }
}

void LevelTileWiggle::ArmModes(bool armed) {
    ModeButton::Arm(modeB, armed);
    ModeButton::Arm(modeA, armed);
    ModeButton::Arm(share, armed);
}

void LevelTileWiggle::SetScratchBlocked(bool blocked) {
    if (!scratchButton) {
        return;
    }
    if (auto button = scratchButton->GetComponent<ScratchButton>()) {
        button->blocked = blocked;
    }
}

}  // namespace blockbox
