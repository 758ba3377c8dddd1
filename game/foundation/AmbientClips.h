#pragma once
// The garden's ambient sounds, synthesised like the interface sounds but quieter and
// sparser: two bird calls, a wind chime and a water drop. They are played now and then
// by AmbientSound, so each is a short event rather than a loop.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"

namespace blockbox {

enum class AmbientClip { Chirp, Trill, Chime, Drop };

class AmbientClips {
public:
    AmbientClips() = delete;

    // Below the interface sounds (SoundEffects::peakLevel), so a tap is always heard
    // over the garden.
    static constexpr float peakLevel = 0.25f;

    // A new clip of the sound.
    static engine::Ref<engine::AudioClip> Synthesise(AmbientClip clip);
    // The sound's shared clip, made on first use and registered under its resource path.
    static engine::Ref<engine::AudioClip> Get(AmbientClip clip);
    // All four shared clips, in enumeration order.
    static std::vector<engine::Ref<engine::AudioClip>> All();
    static const char* ResourcePath(AmbientClip clip);
};

}  // namespace blockbox
