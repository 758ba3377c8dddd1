/*
 * Chooses button textures from a static table keyed by tag and puts them on the GUITexture of the
 * same object. UseSkinSetA and UseSkinSetB set the path prefix and then call LoadSkin, which finds
 * the row, loads the textures it names and shows the normal one. Press, ShowPressed and ShowNormal
 * then swap between the two stored textures without loading anything.
 */
#include "game/foundation/SkinnedButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/GUITexture.h"
#include "game/foundation/WidgetNames.h"

namespace blockbox {
namespace {

using W = WidgetNames;

std::string Pressed(const std::string& normalName) {
    return normalName + W::pressedSuffix;
}

std::vector<SkinRow> BuildSkinTable() {
    std::vector<SkinRow> rows;
    // Buttons with a texture of their own for each look. The first HUD button's normal
    // texture is named like its tag.
    const std::pair<const char*, const char*> twoLooks[] = {
        {W::hudButtonATag, W::hudButtonATag}, {W::hudButtonBTag, "Mode"},
        {W::saveButtonTag, "Save"},           {W::snapshotButtonTag, "Snapshot"},
        {W::onOffButtonTag, "Hand"},          {W::replayButtonTag, "Replay"},
        {W::recordButtonTag, "Record"},
    };
    for (const auto& [tag, name] : twoLooks) {
        // The pressed name derives from the texture name, not the tag, so the "Mode" row gets
        // "Mode" plus the pressed suffix.
        rows.push_back({tag, name, Pressed(name)});
    }
    // Buttons that look the same pressed: the 28 piece types and four panel buttons.
    for (int n = 1; n <= 28; ++n) {
        std::string name = W::typeSkinPrefix + std::to_string(n);
        // Tag and texture share the number: n = 7 pairs the tag prefix plus 7 with the skin prefix
        // plus 7, used for both looks.
        rows.push_back({W::typeButtonTagPrefix + std::to_string(n), name, name});
    }
    const std::pair<const char*, const char*> oneLook[] = {
        {W::paletteButtonTag, "Palette"},
        {W::templateButtonTag, "Templates"},
        {W::panelButtonTag, "Panel"},
        {W::slotButtonTag, "Slots"},
    };
    for (const auto& [tag, name] : oneLook) {
        rows.push_back({tag, name, name});
    }
    // The paint-mode buttons keep their own pictures and only take the pressed frame.
    rows.push_back({W::skinButtonTag, "", Pressed("Skin")});
    // The thumbnail button is never skinned.
    rows.push_back({W::previewTargetTag, "", ""});
    // The groups add up to 7 + 28 + 4 + 2 = 41 rows.
    return rows;
}

}  // namespace

const std::vector<SkinRow>& SkinnedButton::SkinTable() {
    // Built on first use and never changed afterwards, so the row pointers FindRow hands out stay
    // valid.
    static const std::vector<SkinRow> table = BuildSkinTable();
    return table;
}

const SkinRow* SkinnedButton::FindRow(std::string_view tag) {
    for (const SkinRow& row : SkinTable()) {
        if (row.tag == tag) {
            return &row;
        }
    }
    return nullptr;
}

void SkinnedButton::LoadSkin() {
    if (const SkinRow* row = FindRow(gameObject()->tag)) {
        // Without this check an empty name would request the bare prefix and overwrite a texture
        // the button is meant to keep.
        if (!row->normalName.empty()) {
            normalTexture =
                engine::Resources::Load<engine::Texture2D>(skinPrefix + row->normalName);
        }
        if (!row->pressedName.empty()) {
            pressedTexture =
                engine::Resources::Load<engine::Texture2D>(skinPrefix + row->pressedName);
        }
    }
    // This also runs when no row matched, so the button then shows the normalTexture it already
    // had.
    ShowTexture(normalTexture);
}

void SkinnedButton::UseSkinSetA() {
    skinPrefix = W::skinSetAPrefix;
    LoadSkin();
}

void SkinnedButton::UseSkinSetB() {
    skinPrefix = W::skinSetBPrefix;
    LoadSkin();
}

engine::Coroutine SkinnedButton::Press() {
    ShowPressed();
    co_yield engine::WaitForSeconds(pressSeconds);
    // Reads normalTexture after the wait, so a skin set loaded during the press is the one shown.
    ShowNormal();
}

void SkinnedButton::ShowPressed() {
    if (!Unskinned()) {
        ShowTexture(pressedTexture);
    }
}

void SkinnedButton::ShowNormal() {
    if (!Unskinned()) {
        ShowTexture(normalTexture);
    }
}

bool SkinnedButton::Unskinned() const {
    return gameObject()->tag == W::previewTargetTag;
}

void SkinnedButton::ShowTexture(const engine::Ref<engine::Texture2D>& texture) {
    auto button = GetComponent<engine::GUITexture>();
    // A missing GUITexture is reported with the object's name, before anything is written.
    if (!button) {
        throw engine::NullReferenceException("SkinnedButton on '" + gameObject()->name +
                                             "' needs a GUITexture on the same object");
    }
    button->texture = texture;
}

}  // namespace blockbox
