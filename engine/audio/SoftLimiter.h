#pragma once
// Keeps a mix inside full scale without clipping. Below the threshold the signal passes
// untouched, so quiet sounds add up exactly. Above it, the gain drops at once to what a
// smooth knee allows (linear up to the threshold, then a tanh curve that approaches but
// never passes 1.0) and recovers gently, so loud overlaps are compressed instead of cut.
namespace engine {

class SoftLimiter {
public:
    static constexpr float kThreshold = 0.75f;

    explicit SoftLimiter(int sampleRate = 48000, float releaseSeconds = 0.08f);

    // The knee for one magnitude: x up to the threshold, then towards 1.
    static float Knee(float magnitude);

    // Limits interleaved frames in place; channels share one gain so the image holds.
    // NaN and infinite samples become silence.
    void Process(float* interleaved, int frames, int channels);
    float gain() const { return gain_; }
    void Reset() { gain_ = 1.0f; }

private:
    float gain_ = 1.0f;
    float release_;  // share of the way back to the target gain per frame
};

}  // namespace engine
