#pragma once
// The toy showroom: a little pond that mirrors the toys standing over it. The tutorial
// hand (a sheet sprite object) taps a big button, a tile flips through its pictures, a
// ball bounces on a picture strip, a star glows and a rainbow belt rolls past; a loading
// spinner turns in the corner and the garden chirps now and then.

namespace blockbox {

class ShowroomScene {
public:
    ShowroomScene() = delete;

    static constexpr const char* sceneName = "Showroom";
    // The layer of the toys the pond reflects.
    static constexpr int reflectedLayer = 8;
    // Objects a script or test can look for.
    static constexpr const char* handName = "TutorialHand";
    static constexpr const char* mirrorName = "PondMirror";
    static constexpr const char* spinnerName = "LoadingSpinner";

    static void Build();
};

}  // namespace blockbox
