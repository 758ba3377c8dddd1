// CPU time to cull, sort and submit a frame of mesh renderers sharing a few materials.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cmath>

#include "BenchScene.h"
#include "engine/math/GeometryUtility.h"
#include "engine/render/RenderPipeline.h"

namespace {

using namespace engine;

void ReportStats(benchmark::State& state) {
    const RenderStats& stats = RenderPipeline::lastFrameStats();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["materialSwitches"] = stats.materialSwitches;
    state.counters["triangles"] = stats.triangles;
    state.counters["visible"] = stats.renderersVisible;
}

// What the render pass costs the main thread (the driver finishes the pixels later).
void BM_SubmitFrame(benchmark::State& state) {
    renderbench::BuildCubeGrid(static_cast<int>(state.range(0)), 4);
    RenderPipeline::RenderFrame();  // uploads meshes and compiles programs once
    glFinish();
    for (auto _ : state) {
        RenderPipeline::RenderFrame();
        state.PauseTiming();
        glFinish();  // keep queued work from one frame out of the next frame's time
        state.ResumeTiming();
    }
    ReportStats(state);
    Player::ResetWorld();
}
BENCHMARK(BM_SubmitFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same frame until the pixels are done (llvmpipe draws on the CPU).
void BM_FrameWithRasterisation(benchmark::State& state) {
    renderbench::BuildCubeGrid(static_cast<int>(state.range(0)), 4);
    RenderPipeline::RenderFrame();
    glFinish();
    for (auto _ : state) {
        RenderPipeline::RenderFrame();
        glFinish();
    }
    ReportStats(state);
    Player::ResetWorld();
}
BENCHMARK(BM_FrameWithRasterisation)->Arg(1000)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Culling alone, for the share of the frame that is not GL.
void BM_CullOnly(benchmark::State& state) {
    renderbench::BuildCubeGrid(static_cast<int>(state.range(0)), 4);
    auto camera = Camera::main();
    for (auto _ : state) {
        const Matrix4x4 vp = camera->projectionMatrix() * camera->worldToCameraMatrix();
        const auto planes = GeometryUtility::CalculateFrustumPlanes(vp);
        int seen = 0;
        for (Renderer* renderer : Renderer::all()) {
            seen += GeometryUtility::TestPlanesAABB(planes, renderer->bounds()) ? 1 : 0;
        }
        benchmark::DoNotOptimize(seen);
    }
    Player::ResetWorld();
}
BENCHMARK(BM_CullOnly)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
