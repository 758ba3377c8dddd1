#pragma once
// The size of the game's screen (the window, or the headless frame) in pixels.
namespace engine {

enum class ScreenOrientation {
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
    AutoRotation
};

class Screen {
public:
    static int width();
    static int height();
    // Pixels per inch; 96 where the display does not say.
    static float dpi();
    static ScreenOrientation orientation();
    static void SetOrientation(ScreenOrientation orientation);

    // The window (or the headless runner) reports its size and density here.
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
};

}  // namespace engine
