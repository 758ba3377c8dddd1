#include "game/foundation/SnapshotButton.h"

#include <stdexcept>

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
    if (auto skin = GetComponent<SkinnedButton>()) {
        StartCoroutine(skin->Press());
    }
    StartCoroutine(SnapshotRoutine());
}

engine::Coroutine SnapshotButton::SnapshotRoutine() {
    const auto& save = ActionLinks::Get().saveScreenshot;
    if (!save) {
        throw std::runtime_error("SnapshotButton: no photo album is linked");
    }
    StartCoroutine(save());
    co_yield nullptr;
    if (companion) {
        StartCoroutine(companion->AfterSnapshot());
    }
    engine::Debug::Log("SnapshotButton: snapshot taken");
}

}  // namespace blockbox
