#pragma once
// The ears of the scene. Sounds play as 2D here, so the component itself does nothing; its
// static volume and pause act on the whole mix.
#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
public:
    // Master volume, 0..1.
    static float volume();
    static void SetVolume(float volume);
    // Silences the mix and holds every voice where it is.
    static bool pause();
    static void SetPause(bool paused);
};

}  // namespace engine
