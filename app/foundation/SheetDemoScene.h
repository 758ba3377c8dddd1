#pragma once
// The sprite-sheet board: the toy sheet shown every way the game can show it. A wall of
// picture frames holds mesh sprites (the hand tapping, tapping down and back up, one
// spinner frame chosen through an alias, the whole atlas, a sprite object held on its
// fourth frame); the GUI pass draws two frame players and the frame-drawing calls.

namespace blockbox {

class SheetDemoScene {
public:
    SheetDemoScene() = delete;

    static constexpr const char* sceneName = "SheetDemo";
    static constexpr const char* toysAlias = "toys";
    // Objects a script or test can look for.
    static constexpr const char* tappingName = "TappingHand";
    static constexpr const char* bouncingName = "BouncingHand";
    static constexpr const char* setterName = "AliasSpinner";
    static constexpr const char* atlasName = "WholeAtlas";
    static constexpr const char* heldName = "HeldHand";

    static void Build();
};

}  // namespace blockbox
