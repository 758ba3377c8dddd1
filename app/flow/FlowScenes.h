#pragma once
// The way into the game: the splash (the logo, then the start screen), the start screen
// (the emblem, then the title scene; it installs the tutorial and first levels and goes
// on to the menu; its play button opens the first level) and the menu (the title scene
// with the play button and the shelf where the level buttons stand). The back key leaves
// the editor for the menu and quits from the other screens.
#include "game/foundation/FoundationNames.h"

namespace blockbox {

class FlowScenes {
public:
    FlowScenes() = delete;

    static constexpr const char* splashSceneName = FoundationNames::splashSceneName;
    static constexpr const char* startSceneName = FoundationNames::startSceneName;
    static constexpr const char* menuSceneName = FoundationNames::menuSceneName;
    // Objects the scripted runs and the level buttons look for.
    static constexpr const char* workshopButtonName = "WorkshopButton";
    static constexpr const char* playButtonName = "PlayButton";
    static constexpr const char* startPictureName = "StartPicture";
    // The menu's level buttons go under this object, which stands on the shelf.
    static constexpr const char* levelButtonRowName = "MenuLevelButtons";
    static constexpr const char* backKeyObjectName = "BackKeyController";

    // Registers the three scenes (the splash first: the program starts there) and makes
    // the back-key controller whenever a scene has loaded without one.
    static void Register();
    static void BuildSplash();
    static void BuildStart();
    static void BuildMenu();
};

}  // namespace blockbox
