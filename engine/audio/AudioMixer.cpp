/*
 * Mixes all playing voices into one stereo float stream. Control calls and Render share the voice
 * list, the master settings and the limiter, and mutex_ guards them because Render may run on the
 * audio thread. A voice that is stopped or reaches its end is only marked finished; Play,
 * ReapFinished and StopAll take it off the list later. Render lets each active voice add its
 * samples, then applies the master volume and the limiter.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/audio/RenderWatch.h"

namespace engine {
namespace {

// Pitch scales the step through the clip: 0 or less holds the voice in place, and NaN or infinity
// falls back to normal speed.
float ClampPitch(float pitch) {
    return std::isfinite(pitch) ? std::clamp(pitch, 0.0f, AudioMixer::kMaxPitch) : 1.0f;
}

// Has no upper limit, so a voice may be amplified above 1; a value that is not finite becomes
// silence.
float ClampVolume(float volume) {
    return std::isfinite(volume) ? std::max(volume, 0.0f) : 0.0f;
}

}  // namespace

AudioMixer& AudioMixer::main() {
    // Never destroyed: the audio thread may still pull from it while the process exits.
    static AudioMixer* mixer = new AudioMixer();
    return *mixer;
}

AudioMixer::AudioMixer(int sampleRate) : sampleRate_(sampleRate), limiter_(sampleRate) {
    if (sampleRate < 1) {
        throw std::invalid_argument("AudioMixer needs a positive sample rate");
    }
}

// ---- voices ------------------------------------------------------------------------

AudioMixer::VoiceId AudioMixer::Play(const PlayRequest& request) {
    // A missing clip, or one whose samples are gone, starts nothing and gives id 0.
    AudioClip* clip = request.clip.get();
    if (!clip || !clip->pcm()) {
        return 0;
    }
    Voice voice;
    voice.owner = request.owner;
    voice.main = request.main;
    voice.pcm = clip->pcm();
    voice.channels = clip->channels();
    voice.frames = clip->samples();
    voice.frequency = clip->frequency();
    // Positions count frames of the clip at its own rate: 0.5 s at 44100 Hz is frame 22050. A
    // start beyond the end is pulled back to the end, where a looping voice wraps to the beginning
    // and another finishes in its first mix.
    voice.position =
        std::clamp(request.startSeconds * voice.frequency, 0.0, static_cast<double>(voice.frames));
    voice.volume = ClampVolume(request.volume);
    voice.scale = ClampVolume(request.scale);
    // Starts at the full gain, so the ramp in MixVoice does not fade in the beginning of a sound.
    voice.appliedGain = voice.volume * voice.scale;
    voice.pitch = ClampPitch(request.pitch);
    voice.loop = request.loop;

    // Locked only once the voice is ready, to keep Render waiting as briefly as possible.
    std::lock_guard lock(mutex_);
    voice.id = nextId_++;
    std::erase_if(voices_, [](const Voice& v) { return v.finished; });
    voices_.push_back(std::move(voice));
    // Read from the list while still locked, as `voice` has been moved from.
    return voices_.back().id;
}

void AudioMixer::Stop(VoiceId voice) {
    std::lock_guard lock(mutex_);
    if (Voice* found = Find(voice)) {
        // Only marked, so that ReapFinished can release the samples outside the lock. An id that
        // is unknown or already finished is ignored.
        found->finished = true;
    }
}

void AudioMixer::StopOwner(std::uintptr_t owner) {
    std::lock_guard lock(mutex_);
    for (Voice& voice : voices_) {
        if (voice.owner == owner) {
            voice.finished = true;
        }
    }
}

void AudioMixer::StopAll() {
    std::lock_guard lock(mutex_);
    voices_.clear();
    limiter_.Reset();
}

void AudioMixer::SetPaused(VoiceId voice, bool paused) {
    std::lock_guard lock(mutex_);
    if (Voice* found = Find(voice)) {
        found->paused = paused;
    }
}

// Changes every voice of the owner, but `scale` stays as given to Play, and only main voices take
// the loop flag. A new volume is reached over the next mixed block rather than at once.
void AudioMixer::UpdateOwner(std::uintptr_t owner, float volume, float pitch, bool loop) {
    std::lock_guard lock(mutex_);
    for (Voice& voice : voices_) {
        if (voice.owner != owner) {
            continue;
        }
        voice.volume = ClampVolume(volume);
        voice.pitch = ClampPitch(pitch);
        if (voice.main) {
            voice.loop = loop;
        }
    }
}

void AudioMixer::CollectOwners(std::vector<std::uintptr_t>& owners) const {
    owners.clear();
    std::lock_guard lock(mutex_);
    for (const Voice& voice : voices_) {
        // Owner 0 is left out, and an owner with several voices is listed once. Finished voices
        // still count until they are removed.
        if (voice.owner != 0 &&
            std::find(owners.begin(), owners.end(), voice.owner) == owners.end()) {
            owners.push_back(voice.owner);
        }
    }
}

void AudioMixer::Seek(VoiceId voice, double seconds) {
    std::lock_guard lock(mutex_);
    // A finished voice cannot be revived this way, since Find passes over it.
    if (Voice* found = Find(voice)) {
        found->position =
            std::clamp(seconds * found->frequency, 0.0, static_cast<double>(found->frames));
    }
}

bool AudioMixer::Exists(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    return Find(voice) != nullptr;
}

bool AudioMixer::IsPlaying(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    const Voice* found = Find(voice);
    // Looks at the voice's own pause only: while the whole mix is paused this still returns true.
    return found && !found->paused;
}

bool AudioMixer::OwnerPlaying(std::uintptr_t owner) const {
    std::lock_guard lock(mutex_);
    return std::any_of(voices_.begin(), voices_.end(), [owner](const Voice& v) {
        return v.owner == owner && !v.finished && !v.paused;
    });
}

double AudioMixer::Position(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    const Voice* found = Find(voice);
    // In seconds of the clip, whatever the pitch. It moves on once per rendered block, not
    // continuously; 0 also stands for a voice that is not found.
    return found ? found->position / found->frequency : 0.0;
}

int AudioMixer::voiceCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.finished; }));
}

float AudioMixer::masterVolume() const {
    std::lock_guard lock(mutex_);
    return masterVolume_;
}

void AudioMixer::SetMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    // ClampVolume goes first because std::clamp would let NaN through.
    masterVolume_ = std::clamp(ClampVolume(volume), 0.0f, 1.0f);
}

bool AudioMixer::paused() const {
    std::lock_guard lock(mutex_);
    return paused_;
}

void AudioMixer::SetPaused(bool paused) {
    std::lock_guard lock(mutex_);
    paused_ = paused;
}

void AudioMixer::ReapFinished() {
    std::vector<Voice> finished;
    {
        std::lock_guard lock(mutex_);
        // Keeps the remaining voices in their order and gathers the finished ones at the end,
        // ready to be moved out.
        auto split = std::stable_partition(voices_.begin(), voices_.end(),
                                           [](const Voice& v) { return !v.finished; });
        finished.assign(std::make_move_iterator(split), std::make_move_iterator(voices_.end()));
        voices_.erase(split, voices_.end());
    }
    // `finished` drops the samples here, outside the lock.
}

// The caller must hold mutex_, and the pointer is good only until it is released, as Play may move
// the list.
AudioMixer::Voice* AudioMixer::Find(VoiceId voice) {
    for (Voice& v : voices_) {
        if (v.id == voice && !v.finished) {
            return &v;
        }
    }
    return nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceId voice) const {
    return const_cast<AudioMixer*>(this)->Find(voice);
}

// ---- mixing ------------------------------------------------------------------------

void AudioMixer::Render(float* out, int frames) {
    if (frames <= 0) {
        return;
    }
    // Cleared before anything else because voices add to the buffer, and so that a paused mix
    // gives silence.
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * kChannels, 0.0f);
    // Comes before the pause check, so a paused mix still reports that it is being rendered.
    RenderWatch::Rendered();
    std::lock_guard lock(mutex_);
    // Leaves before any voice moves on, so each resumes exactly where it was.
    if (paused_) {
        return;
    }
    for (Voice& voice : voices_) {
        if (!voice.finished && !voice.paused) {
            MixVoice(voice, out, frames);
        }
    }
    if (masterVolume_ != 1.0f) {
        for (int i = 0; i < frames * kChannels; ++i) {
            out[i] *= masterVolume_;
        }
    }
    // Runs after the master volume, so it works on the level that is actually sent out.
    limiter_.Process(out, frames, kChannels);
}

// Adds one voice to the buffer, reading the clip at a fractional position and blending
// neighbouring frames. The caller holds mutex_ and passes at least one frame.
void AudioMixer::MixVoice(Voice& voice, float* out, int frames) {
    const float* pcm = voice.pcm->data();
    const int channels = voice.channels;
    const int length = voice.frames;
    // Clip frames per output frame: a 44100 Hz clip at pitch 1 in a 48000 Hz mix moves 0.91875
    // frames each time.
    const double step = static_cast<double>(voice.frequency) * voice.pitch / sampleRate_;
    const float targetGain = voice.volume * voice.scale;
    const float startGain = voice.appliedGain;
    // Spreads a gain change over the block, since a sudden jump can be heard as a click. From 1 to
    // 0.5 over 100 frames, each frame takes off 0.005.
    const float gainStep = (targetGain - startGain) / static_cast<float>(frames);
    double position = voice.position;

    // Sample `frame` of channel `c`, silent past the end unless looping.
    auto at = [&](int frame, int c) -> float {
        if (frame >= length) {
            if (!voice.loop) {
                return 0.0f;
            }
            // One subtraction is enough: the highest frame asked for is index + 1, which is at
            // most `length`. The last frame of a loop thus blends into the first.
            frame -= length;
        }
        return pcm[static_cast<std::ptrdiff_t>(frame) * channels + c];
    };

    for (int i = 0; i < frames; ++i) {
        if (position >= length) {
            if (!voice.loop) {
                voice.finished = true;
                break;
            }
            // fmod rather than one subtraction, because a very short clip at high pitch can pass
            // its end several times in one step.
            position = std::fmod(position, static_cast<double>(length));
        }
        int index = static_cast<int>(position);
        float t = static_cast<float>(position - index);
        // i + 1 makes the last frame of the block land on the target gain.
        float gain = startGain + gainStep * static_cast<float>(i + 1);
        float left = at(index, 0) + (at(index + 1, 0) - at(index, 0)) * t;
        // Mono goes to both sides; from a clip with more than two channels only the first two are
        // heard.
        float right = left;
        if (channels > 1) {
            right = at(index, 1) + (at(index + 1, 1) - at(index, 1)) * t;
        }
        out[2 * i] += left * gain;
        out[2 * i + 1] += right * gain;
        position += step;
    }
    // The last step may have reached the end after the check in the loop. Settling it here ends
    // the voice in this block, and keeps the stored position of a looping voice inside the clip.
    if (position >= length) {
        if (voice.loop) {
            position = std::fmod(position, static_cast<double>(length));
        } else {
            voice.finished = true;
        }
    }
    voice.position = position;
    voice.appliedGain = targetGain;
}

}  // namespace engine
