/*
 * Builds four short garden sounds from lists of synthesised voices and shares them as audio clips.
 * Get looks for a clip under the sound's resource path first; if none is there, Synthesise renders
 * the samples, wraps them in a clip and Get registers it under that path. Samples holds the recipe
 * of each sound, and Render gives them all the same sample rate and peak level.
 */
#include "game/foundation/AmbientClips.h"

#include "engine/core/Resources.h"
#include "game/foundation/FoundationMediaNames.h"
#include "game/foundation/SoundEffects.h"
#include "game/foundation/ToneSynth.h"

namespace blockbox {

namespace {

using Voice = ToneSynth::Voice;

// Every recipe goes through here, so the peak level that keeps these sounds below the interface
// sounds is applied in one place.
std::vector<float> Render(float seconds, const std::vector<Voice>& voices) {
    return ToneSynth::Render(seconds, voices, SoundEffects::sampleRate, AmbientClips::peakLevel);
}

// A bird's note: a fast upward sweep that dies quickly.
Voice Tweet(float at, float fromHz, float toHz) {
    return Voice{.startSeconds = at,
                 .startHz = fromHz,
                 .endHz = toHz,
                 .glide = 0.025f,
                 .attack = 0.004f,
                 .decay = 0.03f,
                 .partials = {{1.0f, 1.0f, 1.0f}, {2.0f, 0.08f, 2.0f}}};
}

std::vector<float> Samples(AmbientClip clip) {
    switch (clip) {
        case AmbientClip::Chirp:
            // Two quick rising notes.
            return Render(0.3f, {Tweet(0.0f, 2600.0f, 3600.0f), Tweet(0.12f, 2800.0f, 3900.0f)});
        case AmbientClip::Trill: {
            // Five falling notes, each a little lower.
            std::vector<Voice> notes;
            // Notes start 0.07 s apart, and each sweep lies 120 Hz below the one before. The last
            // one (i = 4) starts at 0.28 s and rises from 2920 to 3720 Hz, which leaves 0.22 s of
            // the half second for it to die away.
            for (int i = 0; i < 5; ++i) {
                const float drop = 120.0f * static_cast<float>(i);
                notes.push_back(
                    Tweet(0.07f * static_cast<float>(i), 3400.0f - drop, 4200.0f - drop));
            }
            return Render(0.5f, notes);
        }
        case AmbientClip::Chime: {
            // Three bell tones of a pentatonic chord, struck one after another.
            const std::vector<std::array<float, 3>> bell = {
                {1.0f, 1.0f, 1.0f}, {2.76f, 0.25f, 2.2f}, {5.4f, 0.08f, 3.5f}};
            std::vector<Voice> tones;
            const float notes[] = {1174.7f, 1568.0f, 1318.5f};
            for (int i = 0; i < 3; ++i) {
                // Start and end pitch are equal, so a tone holds its note instead of sweeping. The
                // strikes fall at 0, 0.18 and 0.36 s, and the 1.6 s length leaves the last one
                // 1.24 s to ring out.
                tones.push_back(Voice{.startSeconds = 0.18f * static_cast<float>(i),
                                      .startHz = notes[i],
                                      .endHz = notes[i],
                                      .attack = 0.002f,
                                      .decay = 0.45f,
                                      .level = 0.7f,
                                      .partials = bell});
            }
            return Render(1.6f, tones);
        }
        case AmbientClip::Drop:
            // A drop into a pond: a short rising "plink".
            return Render(0.2f, {Voice{.startHz = 700.0f,
                                       .endHz = 1700.0f,
                                       .glide = 0.03f,
                                       .attack = 0.002f,
                                       .decay = 0.05f,
                                       .partials = {{1.0f, 1.0f, 1.0f}, {1.5f, 0.2f, 1.5f}}}});
    }
    // Reached only by a value outside the enumeration. A new sound needs a case here, in ClipName
    // and in ResourcePath, and a place in All.
    return {};
}

const char* ClipName(AmbientClip clip) {
    switch (clip) {
        case AmbientClip::Chirp:
            return "Chirp";
        case AmbientClip::Trill:
            return "Trill";
        case AmbientClip::Chime:
            return "Chime";
        case AmbientClip::Drop:
            return "Drop";
    }
    return "Unknown";
}

}  // namespace

engine::Ref<engine::AudioClip> AmbientClips::Synthesise(AmbientClip clip) {
    std::vector<float> samples = Samples(clip);
    // With one channel the number of samples is also the clip's length, so the vector's size can
    // be passed as it is.
    auto result = engine::AudioClip::Create(ClipName(clip), static_cast<int>(samples.size()), 1,
                                            SoundEffects::sampleRate);
    result->SetData(samples, 0);
    return result;
}

const char* AmbientClips::ResourcePath(AmbientClip clip) {
    switch (clip) {
        case AmbientClip::Chirp:
            return FoundationMediaNames::chirpSoundPath;
        case AmbientClip::Trill:
            return FoundationMediaNames::trillSoundPath;
        case AmbientClip::Chime:
            return FoundationMediaNames::chimeSoundPath;
        case AmbientClip::Drop:
            return FoundationMediaNames::dropSoundPath;
    }
    return "";
}

engine::Ref<engine::AudioClip> AmbientClips::Get(AmbientClip clip) {
    const char* path = ResourcePath(clip);
    // Whatever is already loadable under the path wins over the synthesised sound, so a clip
    // registered there earlier replaces it. The lookup and the Register call below must use the
    // same path, or each call would render a new clip.
    if (auto found = engine::Resources::Load<engine::AudioClip>(path)) {
        return found;
    }
    auto made = Synthesise(clip);
    engine::Resources::Register(path, made);
    return made;
}

std::vector<engine::Ref<engine::AudioClip>> AmbientClips::All() {
    return {Get(AmbientClip::Chirp), Get(AmbientClip::Trill), Get(AmbientClip::Chime),
            Get(AmbientClip::Drop)};
}

}  // namespace blockbox
