/*
 * Renders a sound by adding each voice into one shared buffer, then fading its end and scaling the
 * whole to the wanted peak. Voices are summed without a limit, so the final scaling is what bounds
 * the loudness.
 */
#include "game/foundation/ToneSynth.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace blockbox {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

void AddVoice(std::vector<float>& samples, const ToneSynth::Voice& voice, int sampleRate) {
    const float dt = 1.0f / static_cast<float>(sampleRate);
    std::vector<float> phases(voice.partials.size(), 0.0f);
    const auto first = static_cast<std::size_t>(voice.startSeconds * sampleRate);
    for (std::size_t i = first; i < samples.size(); ++i) {
        const float t = static_cast<float>(i - first) * dt;
        // The pitch nears endHz exponentially: going from 800 to 400 Hz, it has reached about 547
        // Hz at t = glide.
        const float hz = voice.glide > 0.0f ? voice.endHz + (voice.startHz - voice.endHz) *
                                                                std::exp(-t / voice.glide)
                                            : voice.startHz;
        const float attack = voice.attack > 0.0f ? std::min(1.0f, t / voice.attack) : 1.0f;
        float value = 0.0f;
        for (std::size_t p = 0; p < voice.partials.size(); ++p) {
            const auto& [multiple, level, decayFactor] = voice.partials[p];
            // The phase is summed step by step because the pitch may change between samples, so hz
            // * t would be wrong during a glide. Wrapping at one turn keeps the float small and
            // precise.
            phases[p] = std::fmod(phases[p] + kTwoPi * hz * multiple * dt, kTwoPi);
            value += level * std::sin(phases[p]) * std::exp(-t * decayFactor / voice.decay);
        }
        samples[i] += voice.level * attack * value;
    }
}

void Finish(std::vector<float>& samples, int sampleRate, float peakLevel) {
    // At 44100 Hz this fades the last 220 samples, about 5 ms, to zero so the sound does not end
    // in a click. The peak is measured afterwards, so the fade cannot lower it.
    const auto fade = std::min<std::size_t>(samples.size(), sampleRate / 200);
    for (std::size_t i = 0; i < fade; ++i) {
        samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
    float peak = 0.0f;
    for (float s : samples) {
        peak = std::max(peak, std::abs(s));
    }
    if (peak > 0.0f) {
        for (float& s : samples) {
            s *= peakLevel / peak;
        }
    }
}

}  // namespace

std::vector<float> ToneSynth::Render(float seconds, const std::vector<Voice>& voices,
                                     int sampleRate, float peakLevel) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * sampleRate), 0.0f);
    for (const Voice& voice : voices) {
        AddVoice(samples, voice, sampleRate);
    }
    Finish(samples, sampleRate, peakLevel);
    return samples;
}

}  // namespace blockbox
