// The render benchmarks need a GL context: one hidden 1280 x 720 offscreen window.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "engine/core/Debug.h"
#include "engine/render/Window.h"

int main(int argc, char** argv) {
    // The 0 keeps a video driver already set in the environment. This must come before the window
    // is opened.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::Debug::SetConsoleEcho(false);
    if (!engine::Window::Open(1280, 720, "render benchmarks", true)) {
        std::fprintf(stderr, "no GL context; the render benchmarks need one\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    // An argument the library does not know ends the run before a benchmark starts.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    engine::Window::Close();
    return 0;
}
