#pragma once
// Sound output: an SDL audio device (48 kHz stereo float) fed from the main mixer's
// callback, the once-a-frame hand-over of audio source settings to their voices, and the
// ".wav" loader for Resources.
//
// Headless runs use SDL's dummy driver (silent) unless SDL_AUDIODRIVER names another;
// where no device opens at all, sources still play into the mixer, which nothing pulls.
#include <string>

namespace engine {

class AudioSource;

class AudioSystem {
public:
    // Idempotent. Opens the device if none is open.
    static void Install();
    // Closes the device (also run by Player::Quit).
    static void Shutdown();
    static bool deviceOpen();
    // SDL's audio driver in use ("pulseaudio", "dummy", ...), or "" without a device.
    static std::string driverName();

    // Audio source side: the sources whose settings are handed over each frame.
    static void Track(AudioSource* source);
    static void Untrack(AudioSource* source);
    static int trackedCount();
    // Hands every tracked source's settings to its voices and drops finished voices.
    static void SyncSources();
};

}  // namespace engine
