/*
 * Holds a sound's samples in a shared buffer and fills it from code or from a WAV file. LoadWav
 * has SDL convert the file to float, then goes through Create and SetData like any other caller.
 * Anyone who took the buffer through pcm() keeps it alive, so SetData replaces a shared buffer
 * instead of changing it, and the end of the clip's life drops only the clip's own share.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <stdexcept>

#include "engine/core/Debug.h"

namespace engine {

AudioClip::AudioClip(NewKey key, std::string clipName, int lengthSamples, int channels,
                     int frequency)
    : Object(key), samples_(lengthSamples), channels_(channels), frequency_(frequency) {
    if (lengthSamples < 1) {
        throw std::invalid_argument("AudioClip " + clipName + " needs at least one sample, got " +
                                    std::to_string(lengthSamples));
    }
    if (channels < 1 || channels > 8) {
        throw std::invalid_argument("AudioClip " + clipName + " needs 1 to 8 channels, got " +
                                    std::to_string(channels));
    }
    if (frequency < 1) {
        throw std::invalid_argument("AudioClip " + clipName + " needs a positive frequency, got " +
                                    std::to_string(frequency));
    }
    name = std::move(clipName);
    // Widened before multiplying, so a long clip with many channels does not overflow int. The
    // samples start at zero, so a new clip is silent until SetData.
    pcm_ = std::make_shared<std::vector<float>>(
        static_cast<std::size_t>(lengthSamples) * static_cast<std::size_t>(channels), 0.0f);
}

Ref<AudioClip> AudioClip::Create(const std::string& name, int lengthSamples, int channels,
                                 int frequency) {
    return New<AudioClip>(name, lengthSamples, channels, frequency);
}

bool AudioClip::SetData(std::span<const float> data, int offsetSamples) {
    // The buffer is gone once OnLifeEnded has run, though the object may still be reachable.
    if (!pcm_) {
        Debug::LogError("AudioClip " + name + ": SetData on a clip that was destroyed");
        return false;
    }
    if (offsetSamples < 0) {
        Debug::LogError("AudioClip " + name + ": SetData with a negative offset");
        return false;
    }
    // If the other holder lets go right after this check, the only cost is a copy that was not
    // needed.
    if (pcm_.use_count() > 1) {
        // A voice is playing these samples: write a copy it does not see.
        pcm_ = std::make_shared<std::vector<float>>(*pcm_);
    }
    std::vector<float>& pcm = *pcm_;
    // Offsets count frames and the buffer counts floats: offset 5 in a stereo clip of 4 frames
    // starts at (5 % 4) * 2 = 2.
    std::size_t start = (static_cast<std::size_t>(offsetSamples) % samples_) * channels_;
    for (std::size_t i = 0; i < data.size(); ++i) {
        // Data longer than the clip wraps round and overwrites what this call wrote first.
        pcm[(start + i) % pcm.size()] = data[i];
    }
    return true;
}

bool AudioClip::GetData(std::span<float> data, int offsetSamples) const {
    if (!pcm_) {
        Debug::LogError("AudioClip " + name + ": GetData on a clip that was destroyed");
        return false;
    }
    if (offsetSamples < 0) {
        Debug::LogError("AudioClip " + name + ": GetData with a negative offset");
        return false;
    }
    const std::vector<float>& pcm = *pcm_;
    std::size_t start = (static_cast<std::size_t>(offsetSamples) % samples_) * channels_;
    // Asking for more than the clip holds repeats it from the start.
    for (std::size_t i = 0; i < data.size(); ++i) {
        data[i] = pcm[(start + i) % pcm.size()];
    }
    return true;
}

void AudioClip::OnLifeEnded() {
    pcm_.reset();
}

Ref<AudioClip> AudioClip::LoadWav(const std::string& filePath, const std::string& clipName) {
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(filePath.c_str(), &spec, &buffer, &length)) {
        Debug::LogError("Could not read WAV " + filePath + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_AudioCVT convert;
    // Only the sample format changes. Channels and rate stay as in the file, because the mixer
    // resamples each voice while playing.
    int built = SDL_BuildAudioCVT(&convert, spec.format, spec.channels, spec.freq, AUDIO_F32SYS,
                                  spec.channels, spec.freq);
    if (built < 0) {
        Debug::LogError("Could not convert WAV " + filePath + ": " + SDL_GetError());
        SDL_FreeWAV(buffer);
        return nullptr;
    }
    // SDL converts in place, so the buffer needs room for the result: 16-bit samples double in
    // size as floats.
    std::vector<Uint8> bytes(static_cast<std::size_t>(length) * std::max(convert.len_mult, 1));
    std::copy(buffer, buffer + length, bytes.begin());
    // Freed straight after the copy, so the exits below have nothing of SDL's left to release.
    SDL_FreeWAV(buffer);
    convert.buf = bytes.data();
    convert.len = static_cast<int>(length);
    if (built > 0 && SDL_ConvertAudio(&convert) < 0) {
        Debug::LogError("Could not convert WAV " + filePath + ": " + SDL_GetError());
        return nullptr;
    }
    // len_cvt is set by SDL_ConvertAudio, so without a conversion the file's own length counts;
    // its data is float already.
    int byteCount = built > 0 ? convert.len_cvt : static_cast<int>(length);
    // 4000 bytes make 1000 floats, or 500 stereo frames. Both divisions round down, so an
    // incomplete last frame is dropped.
    int floats = byteCount / static_cast<int>(sizeof(float));
    int frames = floats / spec.channels;
    if (frames < 1) {
        Debug::LogError("WAV " + filePath + " holds no samples");
        return nullptr;
    }
    std::string name = clipName;
    // Falls back to the file name without folder and last extension: "sfx/door.open.wav" becomes
    // "door.open".
    if (name.empty()) {
        std::size_t slash = filePath.find_last_of('/');
        name = filePath.substr(slash == std::string::npos ? 0 : slash + 1);
        std::size_t dot = name.find_last_of('.');
        if (dot != std::string::npos) {
            name.resize(dot);
        }
    }
    Ref<AudioClip> clip = Create(name, frames, spec.channels, spec.freq);
    const auto* samples = reinterpret_cast<const float*>(bytes.data());
    clip->SetData(std::span<const float>(samples, static_cast<std::size_t>(frames) * spec.channels),
                  0);
    return clip;
}

}  // namespace engine
