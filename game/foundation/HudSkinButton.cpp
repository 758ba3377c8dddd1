/*
 * Swaps a button's texture and scale to show which paint mode is on, and passes the mode to
 * EditorState on a tap. InitSkin has to run on each button before it is shown either way, because
 * both scales come from there; ShowAllNormal uses every button's own normalScale.
 */
#include "game/foundation/HudSkinButton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include "engine/ui/GUITexture.h"
#include "game/foundation/EditorState.h"
#include "game/foundation/FoundationNames.h"
#include "game/foundation/HudTap.h"
#include "game/foundation/SceneLookup.h"
#include "game/foundation/WidgetNames.h"

namespace blockbox {

void HudSkinButton::Start() {
    editorState = ComponentOfNamed<EditorState>(FoundationNames::managerObjectName);
}

void HudSkinButton::InitSkin() {
    normalScale = gameObjectPtr()->transformPtr()->localScale();
    // A normal width of 0.5 gives a selected width of 0.595.
    selectedScale.x = normalScale.x * 1.19f;
    selectedScale.y = normalScale.y * 1.19f;
    if (gameObjectPtr()->name == FoundationNames::defaultSkinButtonName) {
        ShowSelected();
    }
}

void HudSkinButton::ShowSelected() {
    Show(selectedTexture, selectedScale);
}

void HudSkinButton::ShowNormal() {
    Show(normalTexture, normalScale);
}

void HudSkinButton::ShowAllNormal() {
    // The search by tag finds the tapped button too, so Update must call ShowSelected after this,
    // not before.
    for (const auto& object :
         engine::GameObject::FindGameObjectsWithTag(WidgetNames::skinButtonTag)) {
        if (auto button = object->GetComponent<HudSkinButton>()) {
            button->ShowNormal();
        }
    }
}

void HudSkinButton::Update() {
    if (!TappedOn(GetComponent<engine::GUITexture>().get()) || !editorState) {
        return;
    }
    // Returning here leaves the old selection and paint mode as they were, so the two stay in
    // step.
    if (editorState->recentTouchSkin || !editorState->levelReady) {
        return;
    }
    ShowAllNormal();
    ShowSelected();
    editorState->SetPaintMode(paintModeName);
}

void HudSkinButton::Show(const engine::Ref<engine::Texture>& texture,
                         const engine::Vector3& scale) {
    if (auto own = GetComponent<engine::GUITexture>()) {
        own->texture = texture;
    }
    gameObjectPtr()->transformPtr()->SetLocalScale(scale);
}

}  // namespace blockbox
