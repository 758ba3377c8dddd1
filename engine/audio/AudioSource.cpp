/*
 * Turns a source's settings into voices on the main mixer, which knows the source by its address.
 * Activation registers the source with AudioSystem, whose frame sync then calls SyncVoices while
 * the source has a voice. voice_ holds the main voice's id and may outlast the voice, so time()
 * and SetTime ask the mixer whether it still exists and otherwise use startTime_. Deactivating,
 * detaching and destroying a source all stop its voices.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

// voice_, startTime_ and tracked_ keep their defaults: with a copied voice_, the copy's first Play
// would stop the original's main voice.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      volume(other.volume),
      pitch(other.pitch),
      loop(other.loop),
      mute(other.mute),
      playOnAwake(other.playOnAwake),
      spatialBlend(other.spatialBlend),
      priority(other.priority) {}

AudioSource::~AudioSource() {
    if (tracked_) {
        AudioSystem::Untrack(this);
    }
    // A voice holds its own reference to the samples, so it could outlive the source, and a new
    // source at the same address would then own it.
    AudioMixer::main().StopOwner(ownerKey());
}

// ---- life --------------------------------------------------------------------------

void AudioSource::OnActivated() {
    AudioSystem::Track(this);
    tracked_ = true;
    if (playOnAwake && clip) {
        Play();
    }
}

void AudioSource::OnDeactivated() {
    AudioSystem::Untrack(this);
    tracked_ = false;
    Stop();
}

void AudioSource::OnDetached() {
    AudioSystem::Untrack(this);
    tracked_ = false;
    Stop();
}

// ---- playing -----------------------------------------------------------------------

void AudioSource::Play() {
    AudioMixer& mixer = AudioMixer::main();
    // Comes before the checks, so a Play that is refused still ends the previous main voice.
    // One-shots go on, since only this id is stopped.
    mixer.Stop(voice_);
    voice_ = 0;
    if (!clip) {
        Debug::LogWarning("AudioSource on " + gameObjectPtr()->name + ": Play without a clip");
        return;
    }
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("AudioSource on " + gameObjectPtr()->name +
                          ": cannot play a disabled audio source");
        return;
    }
    AudioMixer::PlayRequest request;
    request.clip = clip;
    request.volume = effectiveVolume();
    request.pitch = pitch;
    request.loop = loop;
    request.startSeconds = startTime_;
    request.owner = ownerKey();
    request.main = true;
    voice_ = mixer.Play(request);
    // A set time counts for one start: after SetTime(2.5) on a stopped source, the first Play
    // begins at 2.5 s and the next at 0.
    startTime_ = 0.0f;
}

void AudioSource::Stop() {
    AudioMixer::main().StopOwner(ownerKey());
    voice_ = 0;
    startTime_ = 0.0f;
}

void AudioSource::Pause() {
    AudioMixer::main().SetPaused(voice_, true);
}

void AudioSource::UnPause() {
    AudioMixer::main().SetPaused(voice_, false);
}

bool AudioSource::isPlaying() const {
    return AudioMixer::main().OwnerPlaying(ownerKey());
}

float AudioSource::time() const {
    AudioMixer& mixer = AudioMixer::main();
    if (mixer.Exists(voice_)) {
        return static_cast<float>(mixer.Position(voice_));
    }
    return startTime_;
}

void AudioSource::SetTime(float seconds) {
    float clamped = std::max(seconds, 0.0f);
    AudioMixer& mixer = AudioMixer::main();
    if (mixer.Exists(voice_)) {
        mixer.Seek(voice_, clamped);
    } else {
        startTime_ = clamped;
    }
}

void AudioSource::PlayOneShot(const Ref<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) {
        Debug::LogWarning("AudioSource on " + gameObjectPtr()->name +
                          ": PlayOneShot was called with a null audio clip");
        return;
    }
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("AudioSource on " + gameObjectPtr()->name +
                          ": PlayOneShot on a disabled source plays nothing");
        return;
    }
    AudioMixer::PlayRequest request;
    request.clip = oneShot;
    request.volume = effectiveVolume();
    request.scale = volumeScale;
    request.pitch = pitch;
    // The returned id is dropped, so Pause, time() and SetTime never reach a one-shot; only calls
    // by owner do.
    request.owner = ownerKey();
    AudioMixer::main().Play(request);
}

void AudioSource::PlayClipAtPoint(const Ref<AudioClip>& clip, const Vector3& position,
                                  float volume) {
    if (!clip) {
        Debug::LogWarning("PlayClipAtPoint was called with a null audio clip");
        return;
    }
    Ref<GameObject> holder = GameObject::Create("One shot audio");
    holder->transform()->SetPosition(position);
    Ref<AudioSource> source = holder->AddComponent<AudioSource>();
    source->clip = clip;
    source->volume = volume;
    source->spatialBlend = 1.0f;
    // Play reads the settings at once, so they must be set first.
    source->Play();
    // The delay shrinks with the time scale: a 2 s clip at 0.5 gets 1, and at 0 the floor gives
    // 0.02.
    Object::Destroy(holder, clip->length() * std::max(Time::timeScale(), 0.01f));
}

void AudioSource::SyncVoices() {
    AudioMixer::main().UpdateOwner(ownerKey(), effectiveVolume(), pitch, loop);
}

}  // namespace engine
