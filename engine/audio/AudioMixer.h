#pragma once
// Mixes playing voices into interleaved stereo float frames. The SDL audio callback pulls
// from the main mixer on its own thread; tests pull with Render directly (no device).
// Every method takes the mixer's lock, so any thread may call any of them.
//
// A voice plays one clip: resampled from the clip's frequency times its pitch to the
// mixer's rate (linear interpolation), mono to both sides, stereo as it is (further
// channels are dropped), at volume x scale, with the gain eased across each block so
// volume changes do not click. The sum goes through a SoftLimiter.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoftLimiter.h"

namespace engine {

class AudioMixer {
public:
    using VoiceId = std::uint64_t;
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;
    static constexpr float kMaxPitch = 3.0f;

    // The mixer the audio sources and the device use.
    static AudioMixer& main();
    explicit AudioMixer(int sampleRate = kSampleRate);
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    int sampleRate() const { return sampleRate_; }

    struct PlayRequest {
        Ref<AudioClip> clip;
        float volume = 1.0f;  // the source's volume (0 when muted)
        float scale = 1.0f;   // a one-shot's volume scale
        float pitch = 1.0f;   // clamped to [0, kMaxPitch]
        bool loop = false;
        double startSeconds = 0.0;
        // Who started it (an audio source), for stopping and updating its voices together.
        std::uintptr_t owner = 0;
        // The owner's main voice (Play) rather than a one-shot.
        bool main = false;
    };
    // 0 when the clip is missing or destroyed.
    VoiceId Play(const PlayRequest& request);
    void Stop(VoiceId voice);
    void StopOwner(std::uintptr_t owner);
    void StopAll();
    void SetPaused(VoiceId voice, bool paused);
    // Volume and pitch for every voice of an owner; loop for its main voice.
    void UpdateOwner(std::uintptr_t owner, float volume, float pitch, bool loop);
    void Seek(VoiceId voice, double seconds);

    // Started and not finished (paused voices count).
    bool Exists(VoiceId voice) const;
    // Exists and not paused.
    bool IsPlaying(VoiceId voice) const;
    bool OwnerPlaying(std::uintptr_t owner) const;
    // Replaces `owners` with the owners that have a voice, each once.
    void CollectOwners(std::vector<std::uintptr_t>& owners) const;
    // Seconds into the clip; 0 for a voice that is gone.
    double Position(VoiceId voice) const;
    int voiceCount() const;

    float masterVolume() const;
    void SetMasterVolume(float volume);
    // While paused, Render gives silence and no voice moves on.
    bool paused() const;
    void SetPaused(bool paused);

    // Mixes `frames` stereo frames into `out` (2 floats per frame), replacing its contents.
    void Render(float* out, int frames);
    // Drops finished voices (their samples are released on the calling thread, not the
    // audio thread).
    void ReapFinished();

private:
    struct Voice {
        VoiceId id = 0;
        std::uintptr_t owner = 0;
        bool main = false;
        std::shared_ptr<const std::vector<float>> pcm;
        int channels = 1;
        int frames = 0;
        int frequency = 0;
        double position = 0.0;  // in clip frames
        float volume = 1.0f;
        float scale = 1.0f;
        float appliedGain = 1.0f;  // the gain at the end of the last block
        float pitch = 1.0f;
        bool loop = false;
        bool paused = false;
        bool finished = false;
    };

    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;
    void MixVoice(Voice& voice, float* out, int frames);

    const int sampleRate_;
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    VoiceId nextId_ = 1;
    float masterVolume_ = 1.0f;
    bool paused_ = false;
    SoftLimiter limiter_;
};

}  // namespace engine
