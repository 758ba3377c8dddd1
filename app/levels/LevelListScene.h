#pragma once
// The menu screen with the scrolling list of levels: a "new creation" card first, then the
// child's saved creations from the newest slot down with their thumbnails, then the named
// levels with their previews. A card opens its level in the editor; the back button
// returns to the menu. The menu's list button opens it.
namespace blockbox {

class LevelListScene {
public:
    LevelListScene() = delete;

    static constexpr const char* sceneName = "LevelList";
    // Objects a script or test can look for.
    static constexpr const char* listName = "LevelList";
    static constexpr const char* contentName = "ListContent";
    static constexpr const char* backButtonName = "BackToMenu";
    // The named levels the list offers after the saved ones.
    static constexpr const char* namedLevels[] = {"Castle", "SpaceTrip"};

    static void Register();
    static void Build();
};

}  // namespace blockbox
