// Costs of the settings store: the end-of-frame flush beside a save synced to the disk, a
// large picture-sized write, and loading a full file at start-up.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/TempDataBenchMain.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

using engine::PlayerPrefs;

std::string Base64Like(std::size_t length, unsigned seed) {
    static const char alphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text(length, 'A');
    unsigned state = seed * 2654435761u + 1;
    for (char& c : text) {
        state = state * 1103515245u + 12345u;
        c = alphabet[(state >> 16) % 64];
    }
    return text;
}

// One frame that changed 1,000 settings: the flush writes them in one transaction.
void BM_Flush1000DirtyKeys(benchmark::State& state) {
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Flush();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        for (int i = 0; i < 1000; ++i) {
            PlayerPrefs::SetInt("key" + std::to_string(i), round * 1000 + i);
        }
        state.ResumeTiming();
        PlayerPrefs::Flush();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Flush1000DirtyKeys)->Unit(benchmark::kMillisecond);

// A 300 KB encoded picture saved in one call and flushed.
void BM_Write300KBStringAndFlush(benchmark::State& state) {
    const std::string pictures[] = {Base64Like(300 * 1024, 1), Base64Like(300 * 1024, 2)};
    int round = 0;
    for (auto _ : state) {
        PlayerPrefs::SetString("picture", pictures[round++ % 2]);
        PlayerPrefs::Flush();
    }
    state.SetBytesProcessed(state.iterations() * 300 * 1024);
}
BENCHMARK(BM_Write300KBStringAndFlush)->Unit(benchmark::kMillisecond);

// One changed setting written at the end of a frame (a cheap commit; argument 0), and the
// same saved by the game (synced to the disk; argument 1): a save button beside a frame.
void BM_WriteOneKey(benchmark::State& state) {
    const bool save = state.range(0) == 1;
    int round = 0;
    for (auto _ : state) {
        PlayerPrefs::SetInt("score", ++round);
        benchmark::DoNotOptimize(save ? PlayerPrefs::Save() : PlayerPrefs::Flush());
    }
}
BENCHMARK(BM_WriteOneKey)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Start-up: open the file and read 1,000 small settings and a 500 KB one into the cache.
void BM_OpenAndLoad(benchmark::State& state) {
    PlayerPrefs::DeleteAll();
    for (int i = 0; i < 1000; ++i) {
        PlayerPrefs::SetInt("key" + std::to_string(i), i);
    }
    PlayerPrefs::SetString("picture", Base64Like(500 * 1024, 3));
    PlayerPrefs::Close();
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlayerPrefs::GetInt("key999"));
        state.PauseTiming();
        PlayerPrefs::Close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenAndLoad)->Unit(benchmark::kMillisecond);

// A read the game does every frame comes from the cache.
void BM_GetIntFromCache(benchmark::State& state) {
    PlayerPrefs::SetInt("volume", 7);
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlayerPrefs::GetInt("volume"));
    }
}
BENCHMARK(BM_GetIntFromCache);

}  // namespace

int main(int argc, char** argv) {
    return benchsupport::RunBenchmarksInTempDataFolder(argc, argv);
}
