/*
 * Times Base64 coding, number formatting and parsing, and UTF-16 length counting on fixed inputs.
 * Each benchmark prepares its input before the timed loop and hands the result to DoNotOptimize,
 * so the call cannot be dropped as unused. The Base64 and UTF-16 ones also report a byte rate,
 * counted on the input they read.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/text/Base64.h"
#include "engine/text/NumberText.h"
#include "engine/text/Utf16.h"

namespace {

// A fixed seed gives the same bytes on each run. The top byte of the state is taken because the
// low bits of such a generator repeat after short cycles.
std::vector<uint8_t> SampleBytes(size_t size) {
    std::vector<uint8_t> bytes(size);
    uint32_t state = 12345;
    for (auto& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<uint8_t>(state >> 24);
    }
    return bytes;
}

void Base64Encode(benchmark::State& state) {
    auto bytes = SampleBytes(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Base64::Encode(bytes));
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(Base64Encode)->Arg(64 * 1024);

void Base64Decode(benchmark::State& state) {
    std::string text = engine::Base64::Encode(SampleBytes(static_cast<size_t>(state.range(0))));
    // Reused across passes, so its storage can be too.
    std::vector<uint8_t> out;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Base64::Decode(text, out));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(Base64Decode)->Arg(64 * 1024);

void FormatRoundTripFloat(benchmark::State& state) {
    float value = 0.1234567f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::NumberText::FormatRoundTrip(value));
        // Varies the digits between passes; as the float grows, fewer fractional digits survive.
        value += 1.0f;
    }
}
BENCHMARK(FormatRoundTripFloat);

void FormatG7(benchmark::State& state) {
    float value = 0.1234567f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::NumberText::FormatG7(value));
        value += 1.0f;
    }
}
BENCHMARK(FormatG7);

void FormatFixed2(benchmark::State& state) {
    double value = 0.1234567;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::NumberText::FormatFixed(value, 2));
        value += 1.0;
    }
}
BENCHMARK(FormatFixed2);

void ParseFloat(benchmark::State& state) {
    for (auto _ : state) {
        // Spaces, a sign, a fraction and an exponent in one input.
        benchmark::DoNotOptimize(engine::NumberText::ParseFloat(" -1234.5678e-3 "));
    }
}
BENCHMARK(ParseFloat);

void Utf16LengthMixed(benchmark::State& state) {
    std::string text;
    for (int i = 0; i < 1000; ++i) {
        // One round is 18 bytes but 14 UTF-16 units: each two-byte letter is one unit, and the
        // four-byte emoji is a surrogate pair.
        text += "Blocks \xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80 ";
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Utf16Length(text));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(Utf16LengthMixed);

}  // namespace

BENCHMARK_MAIN();
