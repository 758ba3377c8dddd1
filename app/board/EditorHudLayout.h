#pragma once
// Places the HUD objects whose place the scene chooses (the panel manager's table places
// the rest): the bars, the palette card and its marker, the piece-type buttons in rows
// beside it, the paint-mode buttons in the top right corner, the environment presets down
// the right side, the action buttons along the top left, the board view's down the left. Sizes
// follow the screen's aspect so squares stay square; the whole HUD, the panel manager's part
// included, is laid out again whenever the screen's size changes.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/GUITexture.h"

namespace blockbox {

class EditorHudLayout : public engine::Behaviour {
public:
    // The bottom bar's height and the right strip's width, as screen fractions: board
    // touches below and right of them never reach the board.
    static constexpr float bottomBarHeight = 0.19f;
    static constexpr float sideStripWidth = 0.08f;
    // The slot panel's width: it stays clear of the right strip.
    static constexpr float slotPanelWidth = 0.84f;

    void Start() override;
    void Update() override;
    // Lays out the scene's part of the HUD for the screen as it is.
    void Layout();

    // Scene wiring.
    engine::Ref<engine::GameObject> bottomBar;
    engine::Ref<engine::GameObject> sideBar;
    engine::Ref<engine::GameObject> palette;
    engine::Ref<engine::GameObject> swatchMarker;
    engine::Ref<engine::GameObject> dropCursor;
    engine::Ref<engine::GameObject> typeButtons;
    std::vector<engine::Ref<engine::GameObject>> paintModeButtons;
    engine::Ref<engine::GameObject> presets;
    engine::Ref<engine::GameObject> presetDisplay;
    // The action buttons in a row after the save button (the slot preview first), the board
    // view's buttons (on/off, zoom) down the left side and the slot panel, which slides in
    // over the row.
    std::vector<engine::Ref<engine::GameObject>> actionButtons;
    engine::Ref<engine::GameObject> previewButton;
    std::vector<engine::Ref<engine::GameObject>> sideButtons;
    engine::Ref<engine::GameObject> slotPanel;

private:
    void PlaceTypeButtons(float aspect, float left, float right);
    void PlaceActionButtons(float aspect);
    int width_ = 0;
    int height_ = 0;
};

}  // namespace blockbox
