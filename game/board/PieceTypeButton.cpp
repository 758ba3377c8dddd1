/*
 * Handles a tap on one piece-type button and makes its type the current one. Start finds the
 * shared objects and reads the button's number from its tag; Update filters taps, then calls
 * CountUse and SelectType in that order. SelectType clears the look of all the buttons in the
 * container before marking this one, then either resets the template index for free placement or
 * passes the type on through BoardLinks. The buttons share their state through EditorState and the
 * container, not through each other.
 */
#include "game/board/PieceTypeButton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <array>

#include "engine/core/NullReferenceException.h"
#include "engine/input/Input.h"
#include "engine/ui/GUITexture.h"
#include "game/board/BoardLinks.h"
#include "game/board/BoardObjectNames.h"
#include "game/board/TemplateHolder.h"
#include "game/board/TypeButtonGroup.h"
#include "game/foundation/EditorState.h"
#include "game/foundation/HudTap.h"
#include "game/foundation/SceneLookup.h"
#include "game/foundation/SkinnedButton.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/UsageStats.h"

namespace blockbox {
namespace {

using N = BoardObjectNames;

// Button n (1 to 28) selects kTypeOfButton[n - 1]; button 20 selects none.
constexpr std::array<int, 28> kTypeOfButton = {0,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                               11, 12, 13, 14, 15, 19, 16, 20, 17, -1,
                                               18, 21, 22, 23, 24, 25, 26, 1};

}  // namespace

int PieceTypeButton::TypeOfButton(int number) {
    // Numbers 30 to 34 stand for themselves; the rest go through the table. Button 16 reads entry
    // 15 and gives 19, button 28 gives 1, and 29 falls outside both ranges and gives -1.
    if (number >= 30 && number <= 34) {
        return number;
    }
    if (number < 1 || number > static_cast<int>(kTypeOfButton.size())) {
        return -1;
    }
    return kTypeOfButton[static_cast<std::size_t>(number - 1)];
}

void PieceTypeButton::Start() {
    usageStats = UsageStats::instance;
    editorState = ComponentOfNamed<EditorState>(N::managerObjectName);
    if (auto persistent = engine::GameObject::Find(N::persistentObjectName)) {
        templateHolder = persistent->GetComponent<TemplateHolder>();
    }
    // Each button's Start presses the same default button, so the result does not depend on which
    // of them starts first.
    if (auto pressed = ComponentOfTagged<SkinnedButton>(N::defaultTypeButtonTag)) {
        pressed->ShowPressed();
    }
    const std::string& tag = gameObjectPtr()->tag;
    // The digits are read from the sixth character of the tag on, so the prefix must be five
    // characters long. stoi throws when no number follows.
    number = std::stoi(tag.substr(5));
    ShowHighlight(*gameObjectPtr(), number == 1);
}

bool PieceTypeButton::GateShown() const {
    // The gate is reached through a link that must be set before the first tap gets this far; an
    // unset link throws rather than counting as "not shown".
    const auto& shown = BoardLinks::Get().gateShown;
    if (!shown) {
        throw engine::NullReferenceException("PieceTypeButton: no grown-up gate");
    }
    return shown();
}

void PieceTypeButton::Update() {
    // No tap, no lookup: sixteen buttons run this every frame.
    if (!engine::Input::GetMouseButtonDown(0) ||
        !TappedOn(GetComponent<engine::GUITexture>().get()) || !editorState) {
        return;
    }
    // roundPlaying is tested first, so the gate is not asked while a round plays.
    if (editorState->roundPlaying || GateShown()) {
        return;
    }
    CountUse();
    SelectType();
}

void PieceTypeButton::CountUse() {
    if (SoundManager::instance) {
        SoundManager::instance->PlayClickSound();
    }
    // A negative counter means that this button has none. The test must come before the cast,
    // which would turn -1 into a huge index.
    const int counter = UsageStats::TypeCounterOfButton(number);
    if (usageStats && counter >= 0) {
        ++usageStats->typeCounts[static_cast<std::size_t>(counter)];
    }
}

// Throws for a button without a highlight child. SelectType calls this for each child of the
// container, so all of them need one.
void PieceTypeButton::ShowHighlight(engine::GameObject& button, bool shown) {
    auto highlight = button.transformPtr()->Find(N::typeHighlightName);
    if (!highlight) {
        throw engine::NullReferenceException("PieceTypeButton: " + button.name +
                                             " has no highlight");
    }
    highlight->gameObjectPtr()->SetActive(shown);
}

void PieceTypeButton::SelectType() {
    if (editorState) {
        // Choosing any other button clears the flag again, and that is what stops PlaneDropper
        // from dropping free pieces.
        editorState->type20Selected = number == freePieceButton;
    }
    auto container = engine::GameObject::FindWithTag(N::typeButtonsTag);
    if (!container) {
        throw engine::NullReferenceException("PieceTypeButton: no type-button container");
    }
    // Whether the container has a TypeButtonGroup decides if the skins change; the highlights
    // change either way.
    const bool skinned = static_cast<bool>(container->GetComponent<TypeButtonGroup>());
    engine::Transform& buttons = *container->transformPtr();
    // This clears the tapped button too if it is in the container, so it must run before the lines
    // that mark that button.
    for (int i = 0; i < buttons.childCount(); ++i) {
        engine::GameObject& child = *buttons.GetChild(i)->gameObjectPtr();
        if (skinned) {
            if (auto skin = child.GetComponent<SkinnedButton>()) {
                skin->ShowNormal();
            }
        }
        ShowHighlight(child, false);
    }
    if (skinned) {
        if (auto skin = GetComponent<SkinnedButton>()) {
            skin->ShowPressed();
        }
    }
    ShowHighlight(*gameObjectPtr(), true);
    const std::string& tag = gameObjectPtr()->tag;
    if (tag == N::freePieceButtonTag) {
        if (!templateHolder) {
            throw engine::NullReferenceException("PieceTypeButton: no template holder");
        }
        // Free placement returns before a type is passed on, so the type selected earlier is left
        // as it was.
        templateHolder->templateIndex = 0;
        return;
    }
    const int type = tag == N::defaultTypeButtonTag ? 0 : TypeOfButton(number);
    // A type is passed on only when the tag is exactly the prefix plus the number. Button 28 with
    // its matching tag selects type 1; a number without a type, or a tag with extra characters,
    // changes only the look.
    if (type < 0 || tag != N::typeButtonTagPrefix + std::to_string(number)) {
        return;
    }
    const auto& select = BoardLinks::Get().selectType;
    if (!select) {
        throw engine::NullReferenceException("PieceTypeButton: nothing keeps the selected type");
    }
    select(type);
}

}  // namespace blockbox
