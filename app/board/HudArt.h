#pragma once
// The editor HUD's pictures, drawn in code once and shared: the palette image (24
// swatches on a card, each centred on its texel), the swatch marker, the drop cursor, the
// type buttons' highlight, the bars behind the buttons, the six environment presets'
// icons and buttons, the paint-mode buttons, and the template panel's and picture view's
// cards. They match the toolbar skins: bright shapes with an ink outline on white.
#include <string>

#include "engine/core/Ref.h"
#include "engine/render/Texture2D.h"

namespace blockbox {

class HudArt {
public:
    HudArt() = delete;

    static engine::Ref<engine::Texture2D> Palette();
    static engine::Ref<engine::Texture2D> SwatchMarker();
    static engine::Ref<engine::Texture2D> DropCursor();
    static engine::Ref<engine::Texture2D> TypeHighlight();
    // The strip behind the bottom row of buttons and the one down the right side.
    static engine::Ref<engine::Texture2D> BottomBar();
    static engine::Ref<engine::Texture2D> SideBar();
    // Preset 0 to 5: its icon (the display) and its button, chosen or not.
    static engine::Ref<engine::Texture2D> PresetIcon(int preset);
    static engine::Ref<engine::Texture2D> PresetButton(int preset, bool selected);
    // A paint-mode button by its mode name.
    static engine::Ref<engine::Texture2D> PaintModeButton(const std::string& mode, bool selected);
    // A plain card (template panel, picture view) and the soft shadow under the board.
    static engine::Ref<engine::Texture2D> Card();
    static engine::Ref<engine::Texture2D> BoardShadow();
};

}  // namespace blockbox
