// Reading and writing a 2 MB level document, side by side with nlohmann::json on the same
// text: a level is an info object and a pieces object of thousands of piece-record strings.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "game/foundation/JsonCodec.h"

namespace {

using blockbox::JsonCodec;
using blockbox::JsonValue;

// A level JSON text of at least `bytes` bytes, as the sharing screens write it.
std::string LevelDocument(std::size_t bytes) {
    // The two literals join into one opening that leaves the root and `pieces` objects open; the
    // two braces after the loop close them.
    std::string text =
        R"({"info":{"cameraSize":12.5,"controllerValue":20.0,"markerHeight":-0.5,"info":3},)"
        R"("pieces":{)";
    // The size is checked before a record is added, so the text passes `bytes` by less than one
    // record and the closing braces. Keys count up from 1 without gaps, which the lookup
    // benchmarks rely on.
    for (int i = 1; text.size() < bytes; ++i) {
        if (i > 1) {
            text += ',';
        }
        int k = i % 35;
        // The fields derive from the number alone, so each run gets the same text. Piece 1 becomes
        // "1":"Block1;-7.5;1;-1.25;0.0848;0.718;1;1;270;90;0;0;0;0;0;0;0;1".
        text += '"' + std::to_string(i) + "\":\"Block" + std::to_string(k) + ";" +
                std::to_string(i % 17 - 8) + ".5;" + std::to_string(i % 9) + ";-" +
                std::to_string(i % 13) + ".25;0.0848;0.718;" + std::to_string(k) + ";" +
                std::to_string(i % 6) + ";270;" + std::to_string((i * 90) % 360) +
                ";0;0;0;0;0;0;0;" + std::to_string(i % 2) + '"';
    }
    text += "}}";
    return text;
}

// Built on first use and then shared by all the benchmarks here. They call it before their timed
// loops, so building the text is not measured.
const std::string& Document() {
    static const std::string text = LevelDocument(2 * 1024 * 1024);
    return text;
}

void BM_JsonCodecParse(benchmark::State& state) {
    const std::string& text = Document();
    for (auto _ : state) {
        // The value dies at the end of each pass, so freeing the parsed tree is part of the time,
        // here and in the nlohmann twin.
        JsonValue value = JsonCodec::Parse(text);
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_JsonCodecParse)->Unit(benchmark::kMillisecond);

void BM_NlohmannParse(benchmark::State& state) {
    const std::string& text = Document();
    for (auto _ : state) {
        nlohmann::json value = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_NlohmannParse)->Unit(benchmark::kMillisecond);

void BM_JsonCodecSerialize(benchmark::State& state) {
    const JsonValue value = JsonCodec::Parse(Document());
    std::size_t size = 0;
    for (auto _ : state) {
        std::string text = JsonCodec::Serialize(value);
        // The rate is counted on the text written, as a writer's output need not be as long as the
        // document it was parsed from.
        size = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}
BENCHMARK(BM_JsonCodecSerialize)->Unit(benchmark::kMillisecond);

void BM_NlohmannSerialize(benchmark::State& state) {
    const nlohmann::json value = nlohmann::json::parse(Document());
    std::size_t size = 0;
    for (auto _ : state) {
        // Without an indent argument, dump writes compact text. The default nlohmann object is a
        // sorted map, so pieces come out in text order: 1, 10, 100.
        std::string text = value.dump();
        size = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}
BENCHMARK(BM_NlohmannSerialize)->Unit(benchmark::kMillisecond);

// The level reader's lookups: every piece by its number.
void BM_JsonCodecFindEveryPiece(benchmark::State& state) {
    const JsonValue value = JsonCodec::Parse(Document());
    // Points into `value`, which must outlive the lookups. The result of Find is used unchecked
    // because LevelDocument always writes `pieces`.
    const blockbox::JsonObject& pieces = value.Find("pieces")->AsObject();
    std::vector<std::string> keys;
    // Keys are made ahead of the loop, so turning numbers into text is not timed. Since the pieces
    // are numbered from 1 to the count, every lookup hits.
    for (std::size_t i = 1; i <= pieces.size(); ++i) {
        keys.push_back(std::to_string(i));
    }
    for (auto _ : state) {
        std::size_t total = 0;
        for (const std::string& key : keys) {
            // Adding up the lengths makes each lookup's result count, so none can be optimised
            // away.
            total += pieces.Find(key)->AsString().size();
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * keys.size()));
}
BENCHMARK(BM_JsonCodecFindEveryPiece)->Unit(benchmark::kMillisecond);

void BM_NlohmannFindEveryPiece(benchmark::State& state) {
    const nlohmann::json value = nlohmann::json::parse(Document());
    const nlohmann::json& pieces = value.at("pieces");
    std::vector<std::string> keys;
    for (std::size_t i = 1; i <= pieces.size(); ++i) {
        keys.push_back(std::to_string(i));
    }
    for (auto _ : state) {
        std::size_t total = 0;
        for (const std::string& key : keys) {
            // Borrows the stored string. A plain get would copy it and add that cost to the
            // lookup.
            total += pieces.at(key).get_ref<const std::string&>().size();
        }
        benchmark::DoNotOptimize(total);
    }
    // One item is one lookup, so the two libraries compare by pieces found per second.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * keys.size()));
}
BENCHMARK(BM_NlohmannFindEveryPiece)->Unit(benchmark::kMillisecond);

}  // namespace
