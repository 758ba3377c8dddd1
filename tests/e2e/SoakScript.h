#pragma once
// Writes a scripted run of random input over the whole screen: taps, one-finger drags,
// pinches and two-finger swipes, each followed by the frames it takes and a short random
// pause, then a quiet wait, the template panel's cancel should the panel be open, and the
// checks that no lock is left and every piece still hangs under the board. The same seed
// gives the same script.
#include <string>

namespace soak {

struct SoakOptions {
    int events = 20000;
    unsigned seed = 1;
    int width = 1024;
    int height = 768;
};

// A square no tap, drag or first finger of a pinch or swipe starts on, in pixels from the
// bottom left.
struct AvoidedButton {
    float x;
    float y;
    float size;
};

// Two buttons leave the building for good, which random input need not undo: the walk
// (10, height - 210, 84 x 84 pixels) keeps the building input locked until the child
// leaves it, and the save (0.07 of the width, centred at 0.039 and 0.92 of the screen)
// ends the editing and flies the picture back to the menu.
AvoidedButton WalkButton(int width, int height);
AvoidedButton SaveButton(int width, int height);

std::string SoakScript(const SoakOptions& options);

}  // namespace soak
