#pragma once
// Plays clips through the main mixer. Plain settings are fields; the audio system hands
// changes to the playing voices once a frame (and Play uses them at once).
// Play restarts the source's one main voice; PlayOneShot adds voices that overlap it and
// each other. A source that is disabled, or whose object goes inactive, stops everything it
// plays. spatialBlend is kept but not applied: every sound plays as 2D.
#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {

class AudioSource : public Component {
public:
    AudioSource() = default;
    // A copy (cloning) has the settings but plays nothing yet.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    Ref<AudioClip> clip;
    float volume = 1.0f;
    // Speed and pitch together: 2 plays an octave up in half the time. Clamped to [0, 3].
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;
    float spatialBlend = 0.0f;
    int priority = 128;

    // Starts `clip` from the beginning (or from a time set while stopped).
    void Play();
    // Stops the main voice and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    // The main voice or a one-shot is sounding.
    bool isPlaying() const;
    // Seconds into the clip of the main voice.
    float time() const;
    void SetTime(float seconds);

    // Plays `clip` once over whatever is playing, at volume x volumeScale.
    void PlayOneShot(const Ref<AudioClip>& oneShot, float volumeScale = 1.0f);
    // Plays a clip on a temporary object that is destroyed when the clip is over.
    static void PlayClipAtPoint(const Ref<AudioClip>& clip, const Vector3& position,
                                float volume = 1.0f);

    // Engine side: hands the current settings to the voices (once a frame).
    void SyncVoices();

protected:
    void OnActivated() override;
    void OnDeactivated() override;
    void OnDetached() override;

private:
    std::uintptr_t ownerKey() const { return reinterpret_cast<std::uintptr_t>(this); }
    float effectiveVolume() const { return mute ? 0.0f : volume; }

    AudioMixer::VoiceId voice_ = 0;
    float startTime_ = 0.0f;  // where the next Play starts
    bool tracked_ = false;
};

}  // namespace engine
