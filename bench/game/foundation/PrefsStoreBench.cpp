// The typed settings store on a level column: a 1,000-element Vector3 array written and read.
// The program's main() gives the run a throwaway data folder.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/TempDataBenchMain.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/foundation/PrefsStore.h"

namespace {

using blockbox::PrefsStore;
using engine::PlayerPrefs;
using engine::Vector3;

std::vector<Vector3> Column(std::size_t count) {
    std::vector<Vector3> column(count);
    for (std::size_t i = 0; i < count; ++i) {
        auto f = static_cast<float>(i);
        column[i] = Vector3(f * 0.5f, -f, f * 0.25f + 1.0f);
    }
    return column;
}

// Encoding and storing in the settings cache (the frame's flush writes it to the file).
void BM_PrefsStoreWriteVector3Array1000(benchmark::State& state) {
    std::vector<Vector3> column = Column(1000);
    int round = 0;
    for (auto _ : state) {
        column[0].x = static_cast<float>(++round);  // a real change every time
        benchmark::DoNotOptimize(PrefsStore::SetVector3Array("bench.positions", column));
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_PrefsStoreWriteVector3Array1000)->Unit(benchmark::kMicrosecond);

// The same write followed by the end-of-frame flush into SQLite.
void BM_PrefsStoreWriteVector3Array1000AndFlush(benchmark::State& state) {
    std::vector<Vector3> column = Column(1000);
    int round = 0;
    for (auto _ : state) {
        column[0].x = static_cast<float>(++round);
        PrefsStore::SetVector3Array("bench.positions", column);
        PlayerPrefs::Flush();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_PrefsStoreWriteVector3Array1000AndFlush)->Unit(benchmark::kMicrosecond);

void BM_PrefsStoreReadVector3Array1000(benchmark::State& state) {
    PrefsStore::SetVector3Array("bench.positions", Column(1000));
    for (auto _ : state) {
        std::vector<Vector3> column = PrefsStore::GetVector3Array("bench.positions");
        benchmark::DoNotOptimize(column);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_PrefsStoreReadVector3Array1000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return benchsupport::RunBenchmarksInTempDataFolder(argc, argv);
}
