#pragma once
// The building board as a scene of its own: the editor's manager object (editor state,
// piece counts, level store), the kind counts, the usage statistics, the sound manager,
// the board with its ground and the start piece, the board camera and its light, the drop
// effect, the height marker, the zoom scaler, the persistent controller holding every
// kind's prefab and meshes, and a row of piece-type buttons. A tap on a face of the start
// piece attaches a piece of the selected type.
//
// The showcase scene puts one piece of every kind on the same board, for looking at them.

namespace blockbox {

class BoardScene {
public:
    BoardScene() = delete;

    static constexpr const char* sceneName = "Board";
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
