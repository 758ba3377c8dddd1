/*
 * Passes volume and pause on to the main mixer, which holds the state, so these settings are
 * shared by all listeners.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioMixer.h"

namespace engine {

float AudioListener::volume() {
    return AudioMixer::main().masterVolume();
}

void AudioListener::SetVolume(float volume) {
    AudioMixer::main().SetMasterVolume(volume);
}

bool AudioListener::pause() {
    return AudioMixer::main().paused();
}

void AudioListener::SetPause(bool paused) {
    AudioMixer::main().SetPaused(paused);
}

}  // namespace engine
