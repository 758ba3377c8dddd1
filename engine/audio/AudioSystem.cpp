/*
 * Connects the frame loop, SDL's audio thread and the main mixer. Install registers the frame-end
 * sync, opens the device and adds the shutdown hook and the loader; SDL then calls MixCallback on
 * its own thread to fetch samples. Sources enter and leave a set through Track and Untrack, and
 * SyncSources updates those that have voices. The shared state has no lock: the callback touches
 * only the mixer, and everything else belongs on one thread.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#include <stdlib.h>

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Player.h"
#include "engine/core/Resources.h"
#include "engine/core/SystemInstall.h"

namespace engine {
namespace {

struct AudioSystemState {
    std::unordered_set<AudioSource*> sources;
    std::vector<std::uintptr_t> owners;  // kept between frames
    SystemInstall sync;
    SystemInstall install;
    bool loaderAdded = false;
    SDL_AudioDeviceID device = 0;
    // Set only when this code started SDL audio, so Shutdown leaves a subsystem that was already
    // running alone.
    bool ownsSubsystem = false;
};

AudioSystemState& State() {
    static AudioSystemState state;
    return state;
}

void MixCallback(void* user, Uint8* stream, int length) {
    auto* mixer = static_cast<AudioMixer*>(user);
    // SDL gives the length in bytes. A stereo float frame takes 8, so 8192 bytes make 1024 frames.
    int frames = length / static_cast<int>(sizeof(float) * AudioMixer::kChannels);
    mixer->Render(reinterpret_cast<float*>(stream), frames);
}

// Called from both Install and Track, so sources are synced even when Install has not run.
void EnsureSyncSystem() {
    AudioSystemState& state = State();
    if (!state.sync.Join()) {
        return;
    }
    Player::AddSystem(FramePhase::EndOfFrame, [] { AudioSystem::SyncSources(); });
}

bool StartAudioSubsystem() {
    if (SDL_WasInit(SDL_INIT_AUDIO)) {
        return true;
    }
    if (Application::isHeadless()) {
        setenv("SDL_AUDIODRIVER", "dummy", 0);  // an explicit choice wins
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        State().ownsSubsystem = true;
        return true;
    }
    Debug::LogWarning(std::string("No audio output (") + SDL_GetError() +
                      "); playing into the silent driver");
    // Overwrites the variable, unlike the headless case above, because the driver it may name has
    // just failed.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        State().ownsSubsystem = true;
        return true;
    }
    return false;
}

void OpenDevice() {
    AudioSystemState& state = State();
    // An open device ends the call here, which lets Install run repeatedly.
    if (state.device != 0 || !StartAudioSubsystem()) {
        return;
    }
    SDL_AudioSpec want{};
    want.freq = AudioMixer::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = AudioMixer::kChannels;
    want.samples = 1024;
    want.callback = MixCallback;
    want.userdata = &AudioMixer::main();
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware wants.
    state.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (state.device == 0) {
        Debug::LogWarning(std::string("Could not open an audio device: ") + SDL_GetError());
        return;
    }
    // SDL opens a device paused; the callback does not run until this call.
    SDL_PauseAudioDevice(state.device, 0);
}

}  // namespace

void AudioSystem::Install() {
    AudioSystemState& state = State();
    EnsureSyncSystem();
    // Runs before the Join check, so an Install after Shutdown can reopen the device even when
    // Join returns false.
    OpenDevice();
    if (!state.install.Join()) {
        return;
    }
    Player::AddSystem(FramePhase::Shutdown, [] { AudioSystem::Shutdown(); });
    // Kept apart from Join: should Join let the code through again, the loader is still added only
    // once.
    if (state.loaderAdded) {
        return;
    }
    state.loaderAdded = true;
    Resources::AddLoader(".wav", [](const std::string& filePath, const std::string& assetPath) {
        // The clip is named after the last path segment: "a/b" gives "b", and a path without a
        // slash is used whole.
        std::size_t slash = assetPath.find_last_of('/');
        std::string clipName = slash == std::string::npos ? assetPath : assetPath.substr(slash + 1);
        return Ref<Object>(AudioClip::LoadWav(filePath, clipName));
    });
}

void AudioSystem::Shutdown() {
    AudioSystemState& state = State();
    if (state.device != 0) {
        // Closing comes before quitting the subsystem, and once it returns the callback no longer
        // runs. Clearing the id makes a second Shutdown harmless and lets OpenDevice work again.
        SDL_CloseAudioDevice(state.device);
        state.device = 0;
    }
    if (state.ownsSubsystem) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        state.ownsSubsystem = false;
    }
}

bool AudioSystem::deviceOpen() {
    return State().device != 0;
}

std::string AudioSystem::driverName() {
    if (State().device == 0) {
        return "";
    }
    const char* name = SDL_GetCurrentAudioDriver();
    // SDL may return null here, which a std::string cannot be built from.
    return name ? name : "";
}

void AudioSystem::Track(AudioSource* source) {
    EnsureSyncSystem();
    State().sources.insert(source);
}

// Erasing an absent source does nothing, so deactivating and then detaching may both call this.
void AudioSystem::Untrack(AudioSource* source) {
    State().sources.erase(source);
}

int AudioSystem::trackedCount() {
    return static_cast<int>(State().sources.size());
}

void AudioSystem::SyncSources() {
    // Only a source with a voice has settings to hand over, and a board has a thousand
    // silent ones. An owner key is its source's address, valid only while tracked.
    AudioSystemState& state = State();
    AudioMixer::main().CollectOwners(state.owners);
    for (std::uintptr_t owner : state.owners) {
        auto found = state.sources.find(reinterpret_cast<AudioSource*>(owner));
        if (found != state.sources.end()) {
            (*found)->SyncVoices();
        }
    }
    AudioMixer::main().ReapFinished();
}

}  // namespace engine
