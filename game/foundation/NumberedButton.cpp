/*
 * Turns a tap on the HUD texture into a preset change, once Start has found the editor state and
 * read the number from the object's name. Taps are ignored without an editor state, or while it
 * reports a lock or a playing round.
 */
#include "game/foundation/NumberedButton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include "engine/ui/GUITexture.h"
#include "game/foundation/EditorState.h"
#include "game/foundation/EnvironmentPreset.h"
#include "game/foundation/FoundationNames.h"
#include "game/foundation/HudTap.h"
#include "game/foundation/SceneLookup.h"
#include "game/foundation/UsageStats.h"

namespace blockbox {

void NumberedButton::Start() {
    usageStats = ComponentOfTagged<UsageStats>(FoundationNames::statisticsTag);
    if (!usageStats) {
        usageStats = UsageStats::instance;
    }
    editorState = ComponentOfNamed<EditorState>(FoundationNames::managerObjectName);
    const std::string& name = gameObjectPtr()->name;
    // A name like "ab12" gives 12. Digits must start at the third character, since std::stoi
    // throws when it finds none.
    number = std::stoi(name.substr(2));
}

void NumberedButton::Update() {
    if (!TappedOn(GetComponent<engine::GUITexture>().get()) || !editorState) {
        return;
    }
    if (editorState->numberedButtonsLocked || editorState->inputLocked ||
        editorState->roundPlaying) {
        return;
    }
    CountUse();
    const engine::Transform* parent = gameObjectPtr()->transformPtr()->parentPtr();
    auto preset = parent ? parent->GetComponent<EnvironmentPreset>() : nullptr;
    if (!preset) {
        throw engine::NullReferenceException("NumberedButton: no preset on the parent");
    }
    preset->Apply(number);
}

void NumberedButton::CountUse() {
    // A number outside the counter range is still applied by Update, but not counted.
    if (usageStats && number >= 0 && number < UsageStats::kButtonCounters) {
        ++usageStats->buttonCounts[static_cast<std::size_t>(number)];
    }
}

}  // namespace blockbox
