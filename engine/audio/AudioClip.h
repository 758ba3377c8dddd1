#pragma once
// A sound as float PCM, interleaved by channel. Made in code (Create + SetData) or read
// from a WAV file. Playing voices keep the samples they started with: SetData on a clip
// that is playing writes a fresh copy, so the mixer never reads half-written data.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class AudioClip : public Object {
public:
    // Throws std::invalid_argument for a length, channel count or frequency below 1
    // (or more than 8 channels).
    AudioClip(NewKey key, std::string clipName, int lengthSamples, int channels, int frequency);
    AudioClip(const AudioClip&) = delete;
    static Ref<AudioClip> Create(const std::string& name, int lengthSamples, int channels,
                                 int frequency);
    // A clip from a WAV file (any PCM or float format SDL reads), or null with an error
    // logged.
    static Ref<AudioClip> LoadWav(const std::string& filePath, const std::string& clipName = "");

    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Length in sample frames (one sample per channel).
    int samples() const { return samples_; }
    // Length in seconds.
    float length() const { return static_cast<float>(samples_) / static_cast<float>(frequency_); }

    // Writes interleaved samples from frame `offsetSamples` on, wrapping past the end.
    // False (and an error logged) for a negative offset or a clip whose life has ended.
    bool SetData(std::span<const float> data, int offsetSamples);
    // Reads interleaved samples from frame `offsetSamples` on, wrapping past the end.
    bool GetData(std::span<float> data, int offsetSamples) const;

    // The mixer's view: the samples as they are now, shared.
    std::shared_ptr<const std::vector<float>> pcm() const { return pcm_; }

protected:
    void OnLifeEnded() override;

private:
    int samples_;
    int channels_;
    int frequency_;
    std::shared_ptr<std::vector<float>> pcm_;
};

}  // namespace engine
