/*
 * Finds each frame's loudest sample and derives one gain for all its channels. The gain carries
 * over between Process calls, so one limiter should serve one stream, with blocks in order.
 */
#include "engine/audio/SoftLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

SoftLimiter::SoftLimiter(int sampleRate, float releaseSeconds) {
    float frames = std::max(releaseSeconds, 1e-4f) * static_cast<float>(std::max(sampleRate, 1));
    // At 48000 Hz and 0.08 s, frames is 3840: after that many frames about 37% of the gap to a
    // steady target remains. The minimums above keep the divisor over zero.
    release_ = 1.0f - std::exp(-1.0f / frames);
}

float SoftLimiter::Knee(float magnitude) {
    if (magnitude <= kThreshold) {
        return magnitude;
    }
    constexpr float kRoom = 1.0f - kThreshold;
    return kThreshold + kRoom * std::tanh((magnitude - kThreshold) / kRoom);
}

void SoftLimiter::Process(float* interleaved, int frames, int channels) {
    for (int frame = 0; frame < frames; ++frame) {
        float* samples = interleaved + static_cast<std::ptrdiff_t>(frame) * channels;
        float peak = 0.0f;
        for (int c = 0; c < channels; ++c) {
            if (!std::isfinite(samples[c])) {
                samples[c] = 0.0f;
            }
            peak = std::max(peak, std::fabs(samples[c]));
        }
        // A peak of 1.0 gives Knee 0.94, so a gain of 0.94. Silence takes the other branch and
        // never divides by zero.
        float target = peak > kThreshold ? Knee(peak) / peak : 1.0f;
        if (target < gain_) {
            gain_ = target;
        } else {
            gain_ += (target - gain_) * release_;
        }
        for (int c = 0; c < channels; ++c) {
            // The clamp only catches a rounding step past 1; the gain already keeps
            // every sample under the knee.
            samples[c] = std::clamp(samples[c] * gain_, -1.0f, 1.0f);
        }
    }
}

}  // namespace engine
