#pragma once
#include "app/CommandLine.h"

namespace blockbox {

// Sets up the engine, registers the scenes and runs the frame loop; returns the exit code.
class Game {
public:
    static void RegisterScenes();
    static int Run(const CommandLine& commandLine);
};

}  // namespace blockbox
