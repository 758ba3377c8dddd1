#pragma once
// The game's five interface sounds, synthesised in code: soft sine tones with short
// attacks and smooth decays (no square waves, no noise), mono at the mixer's rate and
// normalised to one peak level so no effect is louder than another.
#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"

namespace blockbox {

enum class SoundEffect { SelectClear, Piece, Save, Click, Popup };

class SoundEffects {
public:
    SoundEffects() = delete;

    static constexpr int sampleRate = 48000;
    // The loudest sample of every effect (about -6 dBFS), leaving room for overlaps.
    static constexpr float peakLevel = 0.5f;

    // A new clip of the effect.
    static engine::Ref<engine::AudioClip> Synthesise(SoundEffect effect);
    // The effect's shared clip: made on first use and registered as a resource under its
    // FoundationMediaNames path, so Resources::Load<AudioClip> finds it too.
    static engine::Ref<engine::AudioClip> Get(SoundEffect effect);
    // Makes and registers all five (idempotent).
    static void RegisterAll();
    // The resource path of an effect.
    static const char* ResourcePath(SoundEffect effect);
};

}  // namespace blockbox
