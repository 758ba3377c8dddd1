/*
 * Starts and stops numbered audio sources, either directly or through named methods that Awake
 * defines. Both routes end in SourceOf, which checks the number and finds the source.
 */
#include "game/foundation/SoundSwitchboard.h"

#include <stdexcept>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace blockbox {

using namespace engine;

namespace {

Ref<AudioSource> SourceOf(const std::array<Ref<GameObject>, SoundSwitchboard::sourceCount>& sources,
                          int number) {
    if (number < 1 || number > SoundSwitchboard::sourceCount) {
        throw std::out_of_range("SoundSwitchboard: no source " + std::to_string(number));
    }
    // Numbers start at 1 and the array at 0, so 6 reads index 5, while 0 and 7 have already
    // thrown. The slot must hold an object.
    return sources[static_cast<std::size_t>(number - 1)]->GetComponent<AudioSource>();
}

}  // namespace

void SoundSwitchboard::Awake() {
    for (int number = 1; number <= sourceCount; ++number) {
        // The number is captured by value, as the loop variable is gone when the method is called.
        DefineMethod("PlaySource" + std::to_string(number), [this, number] { PlaySource(number); });
        DefineMethod("StopSource" + std::to_string(number), [this, number] { StopSource(number); });
    }
}

void SoundSwitchboard::PlaySource(int number) {
    Ref<AudioSource> source = SourceOf(sources, number);
    if (!source->isPlaying()) {
        source->Play();
    }
}

void SoundSwitchboard::StopSource(int number) {
    SourceOf(sources, number)->Stop();
}

}  // namespace blockbox
