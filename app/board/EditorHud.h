#pragma once
// The editor's HUD, made in code under one root: the bars, the piece-type buttons and
// the palette in the bottom bar, the save and replay buttons, the paint-mode buttons, the
// environment presets with their display, the swatch marker and drop cursor, the panel
// manager's hidden buttons and markers, the template panel and the picture view. Every
// texture button goes into the editor state's button list, so a touch on it never
// reaches a piece.
#include "engine/core/GameObject.h"

namespace blockbox {

class EditorState;

class EditorHud {
public:
    EditorHud() = delete;

    // The piece-type buttons shown, by button number, in their order along the bar.
    static constexpr int typeButtonNumbers[16] = {1,  2,  4, 3,  5,  8,  13, 14,
                                                  15, 19, 9, 24, 28, 16, 21, 20};
    // The paint modes of the two paint-mode buttons (the first is the default).
    static constexpr const char* paintModes[2] = {"Palette", "Stripes"};

    // Builds the HUD; call before the manager object's components wake.
    static engine::Ref<engine::GameObject> Build();
    // Builds the picture view's objects and wires the panel controller (after the board
    // and the camera exist).
    static void BuildPictureView(const engine::Ref<engine::GameObject>& hudRoot,
                                 const engine::Ref<engine::GameObject>& board,
                                 const engine::Ref<engine::GameObject>& scenery);
    // Puts every texture button showing under the root into the editor state's button list.
    static void ListButtons(const engine::Ref<engine::GameObject>& hudRoot, EditorState& state);
};

}  // namespace blockbox
