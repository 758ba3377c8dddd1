#pragma once
// The program's flags.
#include <optional>
#include <string>
#include <vector>

namespace blockbox {

struct CommandLine {
    bool headless = false;
    std::string scene;  // empty: the first registered scene
    int frames = -1;    // -1: run until quit (windowed) or until the script ends
    std::string script;
    std::string screenshot;  // after the last frame
    std::string log;
    bool strict = false;
    bool noDraw = false;  // headless only: frames cull but draw nothing
    int width = 1024;
    int height = 768;
    int fps = 60;
    // Seeds the game's random stream before the first scene, so a script replays alike.
    std::optional<int> seed;
    bool help = false;

    // Parses argv; on a bad flag returns nothing and sets `error`.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args,
                                            std::string& error);
    static const char* Usage();
};

}  // namespace blockbox
