// The audio callback's budget: one 1024-frame block (21 ms of sound at 48 kHz) must mix
// far faster than real time, with many one-shots overlapping.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

namespace {

using engine::AudioClip;
using engine::AudioMixer;

engine::Ref<AudioClip> Tone(int channels) {
    const int frames = 48000 * 2;
    // 96,000 frames at 44,100 Hz last about 2.2 seconds.
    auto clip = AudioClip::Create("tone", frames, channels, 44100);
    std::vector<float> data(static_cast<std::size_t>(frames) * channels);
    for (std::size_t i = 0; i < data.size(); ++i) {
        // The index counts samples, not frames, so in a stereo clip the left and right channels
        // hold neighbouring points of the sine.
        data[i] = 0.3f * std::sin(static_cast<float>(i) * 0.05f);
    }
    clip->SetData(data, 0);
    return clip;
}

void BM_MixBlock(benchmark::State& state) {
    const int voices = static_cast<int>(state.range(0));
    const int channels = static_cast<int>(state.range(1));
    AudioMixer mixer;
    auto clip = Tone(channels);
    for (int i = 0; i < voices; ++i) {
        AudioMixer::PlayRequest request;
        request.clip = clip;
        // Gives each voice its own pitch: 0.8 for the first, 1.43 for the 64th.
        request.pitch = 0.8f + 0.01f * static_cast<float>(i);
        // Looping keeps the number of voices constant however many blocks the library asks for.
        request.loop = true;
        mixer.Play(request);
    }
    std::vector<float> out(1024 * 2);
    for (auto _ : state) {
        mixer.Render(out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 1024);
    // Each iteration renders 1024 / 48000 s, about 21.3 ms, and kIsRate divides the total by the
    // measured time. A value of 100 means 100 seconds of sound mixed per second.
    state.counters["realtime_x"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * 1024.0 / 48000.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MixBlock)->Args({1, 1})->Args({16, 1})->Args({64, 1})->Args({16, 2});

}  // namespace

BENCHMARK_MAIN();
