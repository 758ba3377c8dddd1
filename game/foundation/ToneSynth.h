#pragma once
// Soft tones for the game's synthesised sounds: sine voices with harmonics, gliding
// pitch, a linear attack and an exponential decay, mixed and scaled to one peak level.
#include <array>
#include <vector>

namespace blockbox {

class ToneSynth {
public:
    ToneSynth() = delete;

    // One voice: a sine whose frequency glides exponentially from `startHz` towards
    // `endHz` (time constant `glide` seconds), with harmonics at the given relative
    // levels, a linear attack and an exponential decay.
    struct Voice {
        float startSeconds = 0.0f;
        float startHz = 440.0f;
        float endHz = 440.0f;
        float glide = 0.0f;
        float attack = 0.003f;
        float decay = 0.05f;
        float level = 1.0f;
        // (multiple of the frequency, level, decay factor: higher partials die faster)
        std::vector<std::array<float, 3>> partials = {{1.0f, 1.0f, 1.0f}};
    };

    // `seconds` of mono samples at `sampleRate`: the voices mixed, the last few
    // milliseconds faded to silence and the loudest sample scaled to `peakLevel`.
    static std::vector<float> Render(float seconds, const std::vector<Voice>& voices,
                                     int sampleRate, float peakLevel);
};

}  // namespace blockbox
