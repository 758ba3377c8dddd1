#pragma once
// The level browser screen: six tiles a page over a sky background, page arrows and the page
// label, the tab strip, the strip of page dots, the scratch button, the delete pop-up and a
// loading spinner while thumbnails are read.

namespace blockbox {

class LevelBrowserScene {
public:
    LevelBrowserScene() = delete;

    static constexpr const char* sceneName = "LevelBrowser";
    // Objects a script or test can look for.
    static constexpr const char* nextArrowName = "NextPage";
    static constexpr const char* previousArrowName = "PreviousPage";
    static constexpr const char* spinnerName = "BrowserSpinner";

    static void Register();
    static void Build();
};

}  // namespace blockbox
