/*
 * Holds the screen's size, density and orientation as values shared by the whole program, which
 * the setters replace.
 */
#include "engine/core/Screen.h"

#include <algorithm>

namespace engine {
namespace {
int screenWidth = 1024;
int screenHeight = 768;
float screenDpi = 96.0f;
ScreenOrientation screenOrientation = ScreenOrientation::LandscapeLeft;
}  // namespace

int Screen::width() {
    return screenWidth;
}
int Screen::height() {
    return screenHeight;
}
float Screen::dpi() {
    return screenDpi;
}
ScreenOrientation Screen::orientation() {
    return screenOrientation;
}
void Screen::SetOrientation(ScreenOrientation orientation) {
    screenOrientation = orientation;
}

// Keeps both sides at 1 or more, so a size of 0 by 600 becomes 1 by 600 and ratios can't divide by
// zero.
void Screen::SetSize(int width, int height) {
    screenWidth = std::max(width, 1);
    screenHeight = std::max(height, 1);
}

void Screen::SetDpi(float dpi) {
    screenDpi = dpi > 0.0f ? dpi : 96.0f;
}

}  // namespace engine
