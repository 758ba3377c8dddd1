/*
 * Flips a flag on each tap and passes it on to the button's skin and to the editor state, whose
 * boardTouchEnabled gets the opposite of off.
 */
#include "game/foundation/OnOffButton.h"

#include "game/foundation/EditorState.h"
#include "game/foundation/HudTap.h"
#include "game/foundation/SceneLookup.h"
#include "game/foundation/SkinnedButton.h"

namespace blockbox {

void OnOffButton::Start() {
    editorState = ComponentOfNamed<EditorState>(FoundationNames::managerObjectName);
    if (editorState) {
        // Matches off starting as false, so the first tap switches touches off.
        editorState->boardTouchEnabled = true;
    }
}

void OnOffButton::Update() {
    if (TappedOn(GetComponent<engine::GUITexture>().get())) {
        Toggle();
    }
}

void OnOffButton::Toggle() {
    off = !off;
    if (auto skin = GetComponent<SkinnedButton>()) {
        off ? skin->ShowPressed() : skin->ShowNormal();
    }
    if (editorState) {
        editorState->boardTouchEnabled = !off;
    }
}

}  // namespace blockbox
