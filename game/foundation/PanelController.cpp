/*
 * Switches between the normal and the picture view on callbacks from the toggle event hub. Start
 * records positions and hooks both callbacks; OnToggleOn saves the preset and the board position
 * before changing them, and OnToggleOff puts them back. The two must alternate, since a second
 * OnToggleOn in a row would save the far-off position as the board's own.
 */
#include "game/foundation/PanelController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include "engine/core/NullReferenceException.h"
#include "engine/math/Quaternion.h"
#include "game/foundation/EnvironmentPreset.h"
#include "game/foundation/FoundationNames.h"
#include "game/foundation/RayCameraTarget.h"
#include "game/foundation/SceneLookup.h"
#include "game/foundation/ToggleEventHub.h"

namespace blockbox {
namespace {

using engine::Vector3;

// Throws when there is no preset object, so callers can use the reference without a test.
EnvironmentPreset& Preset() {
    if (!EnvironmentPreset::Instance) {
        throw engine::NullReferenceException("PanelController: no environment preset");
    }
    return *EnvironmentPreset::Instance;
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

}  // namespace

void PanelController::Awake() {
    // The first controller to wake keeps the shared slot.
    if (!instance) {
        instance = engine::Ref<PanelController>(this);
    }
}

void PanelController::Start() {
    boardRootPosition = boardRoot->transformPtr()->position();
    sceneryRootPosition = sceneryRoot->transformPtr()->position();
    shrunkObjectScale = shrunkObject->transformPtr()->localScale();
    if (!ToggleEventHub::instance) {
        throw engine::NullReferenceException("PanelController: no toggle event hub");
    }
    // Each callback tests this Ref before the call, so a hub that outlives the controller does
    // nothing with it.
    engine::Ref<PanelController> self(this);
    ToggleEventHub::instance->offCallback = [self] {
        if (self) {
            self->OnToggleOff();
        }
    };
    ToggleEventHub::instance->onCallback = [self](const engine::Ref<engine::Texture>& texture) {
        if (self) {
            self->OnToggleOn(texture);
        }
    };
}

// Both view switches call this, so that rays are cast through the camera then in use. It throws
// when the manager or its target component is missing.
void PanelController::SetRayCamera(const engine::Ref<engine::Camera>& camera) {
    auto manager = engine::GameObject::Find(FoundationNames::managerObjectName);
    RayCameraTarget* target = manager ? FindOnObject<RayCameraTarget>(*manager) : nullptr;
    if (!target) {
        throw engine::NullReferenceException("PanelController: no drag turn on the manager");
    }
    target->SetRayCamera(camera);
}

void PanelController::OnToggleOn(const engine::Ref<engine::Texture>& texture) {
    // Has to be read before Apply(0) replaces the current preset.
    savedPreset = Preset().CurrentPreset();
    Preset().Apply(0);
    SetRayCamera(viewCamera);
    // Read again because the board may have moved since Start; the scenery returns to its position
    // from Start.
    boardRootPosition = boardRoot->transformPtr()->position();
    boardRoot->transformPtr()->SetPosition({2000.0f, 2000.0f, 2000.0f});
    sceneryRoot->transformPtr()->SetPosition({2000.0f, 0.0f, 2000.0f});
    shrunkObject->transformPtr()->SetLocalScale({0.02f, 0.02f, 0.02f});
    sceneryRoot->transformPtr()->SetLocalScale({0.02f, 0.02f, 0.02f});
    mainCamera->SetEnabled(false);
    SetActive(hudRoot, false);
    viewCamera->SetEnabled(true);
    for (const auto& object : hideInView) {
        SetActive(object, false);
    }
    for (const auto& object : showInView) {
        SetActive(object, true);
    }
    if (pictureTexture) {
        pictureTexture->texture = texture;
    }
}

void PanelController::OnToggleOff() {
    SetRayCamera(mainCamera);
    engine::Transform& board = *boardRoot->transformPtr();
    // Scale and rotation were not saved: they go to one and identity, so a turn given to the board
    // is dropped.
    board.SetLocalScale(Vector3::one());
    board.SetRotation(engine::Quaternion::identity());
    board.SetPosition(boardRootPosition);
    engine::Transform& scenery = *sceneryRoot->transformPtr();
    scenery.SetLocalScale(Vector3::one());
    scenery.SetPosition(sceneryRootPosition);
    shrunkObject->transformPtr()->SetLocalScale(shrunkObjectScale);
    mainCamera->SetEnabled(true);
    SetActive(hudRoot, true);
    viewCamera->SetEnabled(false);
    // Switching off comes before switching on, so an object in both lists, or a restore object
    // that is also in showInView, ends up active.
    for (const auto& object : showInView) {
        SetActive(object, false);
    }
    for (const auto& restore : {restoreObjectA, restoreObjectB, restoreObjectC}) {
        if (restore && !restore->activeSelf()) {
            restore->SetActive(true);
        }
    }
    for (const auto& object : hideInView) {
        SetActive(object, true);
    }
    if (resultOverlay && resultOverlay->gameObjectPtr()->activeSelf()) {
        resultOverlay->gameObjectPtr()->SetActive(false);
    }
    Preset().Apply(savedPreset);
}

void PanelController::ShowResultOverlay() {
    if (resultOverlay) {
        resultOverlay->gameObjectPtr()->SetActive(true);
    }
    // These three stay hidden until OnToggleOff switches them on again.
    for (const auto& restore : {restoreObjectA, restoreObjectB, restoreObjectC}) {
        SetActive(restore, false);
    }
}

}  // namespace blockbox
