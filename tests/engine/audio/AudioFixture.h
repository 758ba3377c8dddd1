/*
 * Gives the audio tests a known starting point: the main mixer, the listener and the world are
 * reset around each test. A test builds a clip with Constant or Sine, plays it through a source
 * from MakeSource, then calls Pull to advance the mix by an exact number of frames and checks the
 * samples, often through Peak.
 */
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "tests/support/TestSupport.h"

// Audio tests pull mixed frames from the main mixer themselves; no device is open unless a
// test opens one (and closes it again).
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Player::ResetWorld();
        Quiet();
    }
    void TearDown() override {
        // Shutdown comes first, so a device the test opened has stopped pulling before the world
        // and its sources go.
        engine::AudioSystem::Shutdown();
        engine::Player::ResetWorld();
        Quiet();
    }
    static void Quiet() {
        engine::AudioMixer::main().StopAll();
        engine::AudioListener::SetVolume(1.0f);
        engine::AudioListener::SetPause(false);
    }

public:
    // Interleaved stereo frames from the main mixer.
    static std::vector<float> Pull(int frames) {
        // Two floats a frame: Pull(16)[8] is the left sample of frame 4. Public so that free
        // helpers such as FramesUntilSilent can call it.
        std::vector<float> out(static_cast<std::size_t>(frames) * 2);
        engine::AudioMixer::main().Render(out.data(), frames);
        return out;
    }
    static float Peak(const std::vector<float>& samples) {
        float peak = 0.0f;
        for (float s : samples) {
            peak = std::max(peak, std::fabs(s));
        }
        return peak;
    }

protected:
    static engine::Ref<engine::AudioClip> Constant(const std::string& name, float value, int frames,
                                                   int frequency = 48000) {
        auto clip = engine::AudioClip::Create(name, frames, 1, frequency);
        std::vector<float> data(static_cast<std::size_t>(frames), value);
        clip->SetData(data, 0);
        return clip;
    }
    static engine::Ref<engine::AudioClip> Sine(const std::string& name, float amplitude,
                                               float hertz, int frames) {
        auto clip = engine::AudioClip::Create(name, frames, 1, 48000);
        std::vector<float> data(static_cast<std::size_t>(frames));
        for (int i = 0; i < frames; ++i) {
            // At 440 Hz a cycle takes about 109 samples, so 4800 frames hold 44 whole cycles.
            data[i] = amplitude * std::sin(2.0f * 3.14159265f * hertz * i / 48000.0f);
        }
        clip->SetData(data, 0);
        return clip;
    }

    engine::Ref<engine::AudioSource> MakeSource(const std::string& name = "Speaker") {
        auto object = engine::GameObject::Create(name);
        return object->AddComponent<engine::AudioSource>();
    }

    testsupport::LogCapture log;
};
