// The cost of one Input phase: ten fingers moving, a key held and the default axes.
#include <benchmark/benchmark.h>

#include "engine/input/InputEvent.h"
#include "engine/input/InputState.h"

namespace {

using engine::InputEvent;
using engine::InputState;
using engine::TouchSource;
using engine::Vector2;

void BM_InputFrameTenFingers(benchmark::State& state) {
    InputState& input = InputState::Get();
    input.Reset();
    for (int f = 0; f < 10; ++f) {
        input.Queue(InputEvent::Touch(InputEvent::Kind::TouchDown, f, Vector2(10.0f * f, 10),
                                      TouchSource::Script));
    }
    input.Queue(InputEvent::KeyChange(engine::KeyCode::D, true));
    input.RunFrame(1.0f / 60.0f);
    float x = 0.0f;
    for (auto _ : state) {
        x += 1.0f;
        for (int f = 0; f < 10; ++f) {
            // Two motion events per finger and frame, as a touch screen sends them.
            for (int m = 0; m < 2; ++m) {
                input.Queue(InputEvent::Touch(InputEvent::Kind::TouchMove, f,
                                              Vector2(10.0f * f + x + m, 10 + x),
                                              TouchSource::Script));
            }
        }
        input.RunFrame(1.0f / 60.0f);
        benchmark::DoNotOptimize(input.touch(9).position);
    }
    input.Reset();
}
BENCHMARK(BM_InputFrameTenFingers);

}  // namespace

BENCHMARK_MAIN();
