/*
 * Turns a tap on the button's texture into a screenshot followed by the companion's routine.
 * Update starts the work only when a save action is linked, and the press animation runs beside it
 * if the object has a skin.
 */
#include "game/foundation/SnapshotButton.h"

#include "engine/core/Debug.h"
#include "game/foundation/ActionLinks.h"
#include "game/foundation/HudTap.h"
#include "game/foundation/SceneLookup.h"
#include "game/foundation/SkinnedButton.h"
#include "game/foundation/SnapshotCompanion.h"

namespace blockbox {

void SnapshotButton::Start() {
    companion = FindOnObject<SnapshotCompanion>(*gameObjectPtr());
}

void SnapshotButton::Update() {
    if (!TappedOn(GetComponent<engine::GUITexture>().get())) {
        return;
    }
    if (!ActionLinks::Get().saveScreenshot) {
        engine::Debug::LogWarning("SnapshotButton: no photo album is linked; no snapshot taken");
        return;
    }
    if (auto skin = GetComponent<SkinnedButton>()) {
        StartCoroutine(skin->Press());
    }
    StartCoroutine(SnapshotRoutine());
}

engine::Coroutine SnapshotButton::SnapshotRoutine() {
    // Looked up again because this public routine can also be started without Update's check.
    if (const auto& save = ActionLinks::Get().saveScreenshot) {
        StartCoroutine(save());
    }
    // The companion follows one yield later; it does not wait for the save coroutine to finish.
    co_yield nullptr;
    if (companion) {
        StartCoroutine(companion->AfterSnapshot());
    }
    engine::Debug::Log("SnapshotButton: snapshot taken");
}

}  // namespace blockbox
