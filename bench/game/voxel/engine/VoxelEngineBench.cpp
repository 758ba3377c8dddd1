// The voxel engine's speed: voxels meshed per second by each generator on 32^3 fixtures
// from one thread to all of them, frame bytes against plain zlib on the same bytes, and
// marching-cubes cells per second.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "game/voxel/engine/VoxelFrameBytes.h"
#include "game/voxel/engine/VoxelMeshGenerator.h"

namespace {

using namespace blockbox;
using engine::Color32;

// Times the voxel mesher and the frame byte format on the same small set of generated grids. A
// benchmark's first argument is a fixture number, which picks both the voxels and the label. The
// grids are built once, on first use, and then only read, so the threads of the meshing runs share
// them. The byte benchmarks prepare their input before the timed loop and count uncompressed
// bytes, which makes their throughput comparable with plain zlib's.
constexpr int kSize = 32;
constexpr int kVoxels = kSize * kSize * kSize;

// The values serve as benchmark arguments and as indexes into the names and the grids, so a new
// fixture goes before FixtureCount and its name at the same place in the list.
enum Fixture { Empty, Terrain, Solid, Random50, Checkerboard, FixtureCount };
const char* const kFixtureNames[FixtureCount] = {"empty", "terrain", "solid", "random50",
                                                 "checkerboard"};

Voxel Active(std::uint8_t shade) {
    return Voxel(VoxelState::Active, Voxel::defaultValue, Color32(40, shade, 60, 255));
}

// The local static is initialised once even when several benchmark threads arrive together, and
// the returned reference stays good for the rest of the run. The index is not checked: it must be
// below FixtureCount.
const std::vector<Voxel>& FixtureVoxels(int fixture) {
    static const std::vector<std::vector<Voxel>> all = [] {
        // Every grid starts with default voxels, and Empty stays that way because the loops never
        // write to it.
        std::vector<std::vector<Voxel>> made(FixtureCount, std::vector<Voxel>(kVoxels));
        // The fixed seed gives the same noise on every run. A filled voxel draws a second number
        // for its shade, so changing the loop order or the draws changes the whole Random50 grid.
        std::mt19937 random(1);
        for (int z = 0; z < kSize; ++z) {
            for (int y = 0; y < kSize; ++y) {
                for (int x = 0; x < kSize; ++x) {
                    // x runs fastest, then y, then z: the voxel (1, 2, 3) is at 1 + 32 * (2 + 32 *
                    // 3) = 3137.
                    const int i = x + kSize * (y + kSize * z);
                    // Rolling hills in a few colour bands by height.
                    const float height =
                        12.0f + 5.0f * std::sin(x * 0.31f) + 4.0f * std::cos(z * 0.23f);
                    // The height stays between 3 and 21, so each column has ground below and air
                    // above. At x = 0, z = 0 it is 16, which fills y = 0 to 15.
                    if (y < height) {
                        // The integer division makes bands four voxels high: y = 0 to 3 gets 120,
                        // y = 4 to 7 gets 140. The highest filled y is 20, whose 220 still fits in
                        // a byte.
                        made[Terrain][i] = Active(static_cast<std::uint8_t>(120 + (y / 4) * 20));
                    }
                    made[Solid][i] = Active(150);
                    if (random() % 2 == 0) {
                        made[Random50][i] = Active(static_cast<std::uint8_t>(random() % 4 * 40));
                    }
                    // No two filled voxels share a face here, so none of the 16,384 hides a
                    // neighbour's side or can be joined to it.
                    if ((x + y + z) % 2 == 0) {
                        made[Checkerboard][i] = Active(150);
                    }
                }
            }
        }
        return made;
    }();
    return all[fixture];
}

ChunkBuildArgs WholeChunk() {
    ChunkBuildArgs args;
    args.xExtent = args.yExtent = args.zExtent = kSize;
    args.voxelSize = 0.1f;
    args.occlusionStrength = 0.2f;
    return args;
}

void MeshFixture(benchmark::State& state, MeshingMode mode) {
    const int fixture = static_cast<int>(state.range(0));
    const std::vector<Voxel>& voxels = FixtureVoxels(fixture);
    // The view is given the highest index on each axis, 31, whereas the extents in WholeChunk are
    // counts, 32.
    const VoxelGridView view = VoxelGridView::Whole(voxels.data(), kSize - 1, kSize - 1, kSize - 1);
    const ChunkBuildArgs args = WholeChunk();
    // Declared outside the loop, so one object per thread serves all its iterations and can keep
    // its storage between builds.
    ChunkMeshData data;
    for (auto _ : state) {
        VoxelMeshGenerator::Build(static_cast<int>(mode), data, view, args);
        benchmark::DoNotOptimize(data.vertices.data());
    }
    state.SetItemsProcessed(state.iterations() * kVoxels);
    if (mode == MeshingMode::MarchingCubes) {
        // Eight sample cubes per voxel.
        state.counters["cells/s"] = benchmark::Counter(
            static_cast<double>(state.iterations()) * kVoxels * 8, benchmark::Counter::kIsRate);
    }
    state.counters["vertices"] = static_cast<double>(data.vertices.size());
    state.SetLabel(kFixtureNames[fixture]);
}

void BM_Greedy(benchmark::State& state) {
    MeshFixture(state, MeshingMode::Greedy);
}
void BM_PerFace(benchmark::State& state) {
    MeshFixture(state, MeshingMode::PerFace);
}
void BM_MarchingCubes(benchmark::State& state) {
    MeshFixture(state, MeshingMode::MarchingCubes);
}

// Registers each fixture at 1, 2, 4 and so on threads, then at the hardware's own count. With 12
// hardware threads that is 1, 2, 4, 8, 12; with 8 the loop stops at 4, so 8 is not added twice. An
// unknown count is reported as 0 and becomes 1.
void ThreadsAndFixtures(benchmark::internal::Benchmark* bench) {
    const int hardware = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    for (int fixture = 0; fixture < FixtureCount; ++fixture) {
        bench->Arg(fixture);
    }
    for (int threads = 1; threads < hardware; threads *= 2) {
        bench->Threads(threads);
    }
    bench->Threads(hardware);
    // Rates must be taken over wall time for a gain from more threads to show.
    bench->UseRealTime();
}

BENCHMARK(BM_Greedy)->Apply(ThreadsAndFixtures);
BENCHMARK(BM_PerFace)->Apply(ThreadsAndFixtures);
BENCHMARK(BM_MarchingCubes)->Apply(ThreadsAndFixtures);

// ---- frame bytes against zlib on the same record bytes ------------------------------------

std::vector<std::uint8_t> RecordBytes(const std::vector<Voxel>& voxels) {
    std::vector<std::uint8_t> records(voxels.size() * Voxel::byteCount);
    std::uint8_t* out = records.data();
    // The records go out with z fastest, the reverse of the grid's own order: the second record is
    // voxel (0, 0, 1), which is element 1024 of the grid.
    for (int x = 0; x < kSize; ++x) {
        for (int y = 0; y < kSize; ++y) {
            for (int z = 0; z < kSize; ++z) {
                voxels[x + kSize * (y + kSize * z)].ToBytes(out);
                out += Voxel::byteCount;
            }
        }
    }
    return records;
}

// zlib alone: one deflate (GZip wrapper, default level) and one inflate of the records,
// kept out of line so that a profile tells them apart from the benchmark loop.
[[gnu::noinline]] std::vector<std::uint8_t> PlainGzip(const std::vector<std::uint8_t>& records) {
    z_stream stream{};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // The bound depends on the stream's settings, so it is asked for after deflateInit2. With that
    // much room a single Z_FINISH call can write the whole stream, and the buffer is cut to the
    // real size afterwards.
    std::vector<std::uint8_t> out(deflateBound(&stream, records.size()));
    stream.next_in = const_cast<Bytef*>(records.data());
    stream.avail_in = static_cast<uInt>(records.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// The caller passes the uncompressed length, so the output is allocated once at full size and one
// inflate call can fill it.
[[gnu::noinline]] std::vector<std::uint8_t> PlainGunzip(const std::vector<std::uint8_t>& bytes,
                                                        std::size_t length) {
    z_stream stream{};
    inflateInit2(&stream, 15 + 16);
    std::vector<std::uint8_t> out(length);
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    inflate(&stream, Z_FINISH);
    inflateEnd(&stream);
    return out;
}

void BM_FrameBytesSerialise(benchmark::State& state) {
    const std::vector<Voxel>& voxels = FixtureVoxels(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(VoxelFrameBytes::Serialise(voxels, kSize, kSize, kSize));
    }
    // Counts the raw record bytes, not the compressed ones, the same figure as records.size() in
    // the zlib benchmarks.
    state.SetBytesProcessed(state.iterations() * kVoxels * Voxel::byteCount);
    state.SetLabel(kFixtureNames[state.range(0)]);
}

void BM_ZlibCompress(benchmark::State& state) {
    // The records are laid out before the loop, so zlib is timed on ready bytes, while Serialise
    // starts from the voxels.
    const std::vector<std::uint8_t> records =
        RecordBytes(FixtureVoxels(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlainGzip(records));
    }
    state.SetBytesProcessed(state.iterations() * records.size());
    state.SetLabel(kFixtureNames[state.range(0)]);
}

void BM_FrameBytesDeserialise(benchmark::State& state) {
    const std::vector<Voxel>& voxels = FixtureVoxels(static_cast<int>(state.range(0)));
    const std::vector<std::uint8_t> bytes = VoxelFrameBytes::Serialise(voxels, kSize, kSize, kSize);
    for (auto _ : state) {
        benchmark::DoNotOptimize(VoxelFrameBytes::Deserialise(bytes, kSize, kSize, kSize));
    }
    state.SetBytesProcessed(state.iterations() * kVoxels * Voxel::byteCount);
    state.SetLabel(kFixtureNames[state.range(0)]);
}

void BM_ZlibInflate(benchmark::State& state) {
    const std::vector<std::uint8_t> records =
        RecordBytes(FixtureVoxels(static_cast<int>(state.range(0))));
    const std::vector<std::uint8_t> bytes = PlainGzip(records);
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlainGunzip(bytes, records.size()));
    }
    state.SetBytesProcessed(state.iterations() * records.size());
    state.SetLabel(kFixtureNames[state.range(0)]);
}

void BytesFixtures(benchmark::internal::Benchmark* bench) {
    bench->Arg(Terrain)->Arg(Random50);
}

// Frame bytes and plain zlib taken turn about on the same bytes, so that both meet the
// same load from the rest of the machine: the counter is the median of the per-turn time
// ratios (frame bytes over zlib), for deserialise (second argument 0) or serialise (1).
void BM_FrameBytesOverZlib(benchmark::State& state) {
    const std::vector<Voxel>& voxels = FixtureVoxels(static_cast<int>(state.range(0)));
    const bool serialise = state.range(1) == 1;
    const std::vector<std::uint8_t> records = RecordBytes(voxels);
    const std::vector<std::uint8_t> bytes = VoxelFrameBytes::Serialise(voxels, kSize, kSize, kSize);
    using Clock = std::chrono::steady_clock;
    auto seconds = [](Clock::time_point from, Clock::time_point to) {
        return std::chrono::duration<double>(to - from).count();
    };
    auto ours = [&] {
        if (serialise) {
            benchmark::DoNotOptimize(VoxelFrameBytes::Serialise(voxels, kSize, kSize, kSize));
        } else {
            benchmark::DoNotOptimize(VoxelFrameBytes::Deserialise(bytes, kSize, kSize, kSize));
        }
    };
    auto plain = [&] {
        if (serialise) {
            benchmark::DoNotOptimize(PlainGzip(records));
        } else {
            benchmark::DoNotOptimize(PlainGunzip(bytes, records.size()));
        }
    };
    std::vector<double> ratios;
    bool oursFirst = true;
    for (auto _ : state) {
        // Which goes first changes every turn, so neither always meets the other's cache.
        const Clock::time_point start = Clock::now();
        oursFirst ? ours() : plain();
        const Clock::time_point middle = Clock::now();
        oursFirst ? plain() : ours();
        const double first = seconds(start, middle), second = seconds(middle, Clock::now());
        // The ratio is frame bytes over zlib whichever ran first. If ours takes 3 ms and zlib 2
        // ms, both orders give 1.5; below 1 ours is faster.
        ratios.push_back(oursFirst ? first / second : second / first);
        oursFirst = !oursFirst;
    }
    // Only the middle element has to be in its sorted place, so a full sort is not needed. With an
    // even number of turns this is the upper of the two middle ratios.
    std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
    state.counters["x_zlib"] = ratios.empty() ? 0.0 : ratios[ratios.size() / 2];
    state.SetLabel(std::string(kFixtureNames[state.range(0)]) +
                   (serialise ? " serialise" : " deserialise"));
}

BENCHMARK(BM_FrameBytesSerialise)->Apply(BytesFixtures);
BENCHMARK(BM_ZlibCompress)->Apply(BytesFixtures);
BENCHMARK(BM_FrameBytesDeserialise)->Apply(BytesFixtures);
BENCHMARK(BM_ZlibInflate)->Apply(BytesFixtures);
// Four runs: each fixture with 0 and with 1. The time column covers both codecs together, so the
// result to read is x_zlib.
BENCHMARK(BM_FrameBytesOverZlib)->ArgsProduct({{Terrain, Random50}, {0, 1}});

}  // namespace

BENCHMARK_MAIN();
