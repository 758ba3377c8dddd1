#pragma once
// The editor: the HUD (EditorHud), the manager object (editor state, piece counts, level
// store, panel manager, the board camera's controls, the free-piece dropper), the kind
// counts, the sound manager, the board with its ground and the start piece, the board
// camera (also the main camera) and its light, the scenery the environment presets
// change, the drop effect, the height marker, the zoom scaler, the free pieces'
// container, the grown-up gate, the picture view, and the persistent controller holding
// every kind's prefab and meshes and the free piece's template. A tap on a face of a
// piece attaches a piece of the selected type.
//
// The showcase scene puts one piece of every kind on the same board, for looking at them.

#include "game/foundation/FoundationNames.h"

namespace blockbox {

class BoardScene {
public:
    BoardScene() = delete;

    // The editor: UsageStats and the back key know it by this name.
    static constexpr const char* sceneName = FoundationNames::editorSceneName;
    static constexpr const char* showcaseSceneName = "BoardPieces";

    // Builds the board into the scene being loaded.
    static void Build();
    // The board with every kind standing on it.
    static void BuildShowcase();
    // Draws the board's textures and the toolbar skins (once) and registers them among the
    // resources.
    static void RegisterAssets();
    // Makes the persistent controller when none lives yet, and gives it the prefabs and
    // meshes of every kind.
    static void EnsurePersistentController();
};

}  // namespace blockbox
