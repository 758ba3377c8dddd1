/*
 * Turns a tap on one thumbnail into a LevelStore::OpenSlot call. Start gathers the scene
 * references and the picture, Update watches for the tap, and OpenRoutine then shows the busy
 * indicator, waits, disables the buttons, opens the slot and hides the panel. The panel is the
 * parent of this button's object, so sibling buttons are reached through it.
 */
#include "game/levels/LevelSlotButton.h"

#include "engine/ui/GUITexture.h"
#include "game/foundation/FoundationNames.h"
#include "game/foundation/HudTap.h"
#include "game/foundation/SceneLookup.h"
#include "game/foundation/SlideInPanel.h"
#include "game/levels/LevelNames.h"
#include "game/levels/LevelStore.h"
#include "game/levels/LevelThumbnails.h"

namespace blockbox {

void LevelSlotButton::Start() {
    levelStore = ComponentOfNamed<LevelStore>(FoundationNames::managerObjectName);
    busyIndicator = engine::GameObject::FindWithTag(LevelNames::busyIndicatorTag);
    buttonTexture = gameObjectPtr()->GetComponent<engine::GUITexture>();
    if (auto parent = gameObjectPtr()->transformPtr()->parent()) {
        panel = engine::Ref<engine::GameObject>(parent->gameObjectPtr());
    }
    LoadThumbnail();
}

void LevelSlotButton::LoadThumbnail() {
    auto texture = LevelThumbnails::LoadOrDefault(slotNumber);
    if (buttonTexture && texture) {
        buttonTexture->texture = texture;
    }
}

void LevelSlotButton::DisableAllSlotButtons() {
    // A button without a parent has no siblings to reach, so it disables just itself.
    if (!panel) {
        SetEnabled(false);
        return;
    }
    for (engine::Transform* child : panel->transformPtr()->children()) {
        if (auto button = child->gameObjectPtr()->GetComponent<LevelSlotButton>()) {
            button->SetEnabled(false);
        }
    }
}

void LevelSlotButton::Update() {
    if (TappedOn(buttonTexture.get())) {
        StartCoroutine(OpenRoutine());
    }
}

engine::Coroutine LevelSlotButton::OpenRoutine() {
    // Switched on ahead of the wait, so the indicator is enabled before OpenSlot starts its work.
    // Nothing in this class switches it off again.
    if (busyIndicator) {
        for (const auto& component : busyIndicator->components()) {
            component->SetEnabled(true);
        }
    }
    co_yield engine::WaitForSeconds(openDelay);
    DisableAllSlotButtons();
    if (levelStore) {
        levelStore->OpenSlot(slotNumber);
    }
    if (auto slide = panel ? panel->GetComponent<SlideInPanel>() : nullptr) {
        slide->Hide();
    }
}

}  // namespace blockbox
