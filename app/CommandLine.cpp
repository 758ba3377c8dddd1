/*
 * Turns the program's arguments into a CommandLine. Parse walks the list once, left to right,
 * writing each flag into a struct that starts with its defaults, so the last value of a repeated
 * flag wins. Flags with a value take the next argument through a local helper, and number flags
 * also pass a range check. The first bad argument ends the parse with no result and a message in
 * error.
 */
#include "app/CommandLine.h"

#include <limits>

#include "engine/text/NumberText.h"

namespace blockbox {
namespace {

// Writes out only on success, so a refused number leaves the caller's variable as it was. The
// minimum is inclusive: --fps passes 1, so 1 is accepted and 0 is refused.
bool ParseInt(const std::string& text, int minimum, int& out) {
    auto value = engine::NumberText::ParseInt(text);
    if (!value || *value < minimum) {
        return false;
    }
    out = *value;
    return true;
}

}  // namespace

const char* CommandLine::Usage() {
    return "usage: blockbox [--headless] [--scene NAME] [--frames N] [--script FILE]\n"
           "                [--screenshot FILE] [--log FILE] [--strict] [--size WxH] [--fps N]\n"
           "                [--no-draw] [--seed N]\n"
           "  --headless     no window (automatic without a display)\n"
           "  --scene NAME   start in this scene instead of the first\n"
           "  --frames N     run N frames at a fixed step, then stop\n"
           "  --script FILE  timed input, waits and screenshots (see app/ScriptRunner.h)\n"
           "  --screenshot FILE  capture the last frame to a PNG file\n"
           "  --log FILE     also write the log to FILE\n"
           "  --strict       a logged exception or error fails the run\n"
           "  --size WxH     screen size in pixels (default 1024x768)\n"
           "  --fps N        frames per second of the fixed step (default 60)\n"
           "  --no-draw      headless: run the frames without drawing (no screenshots)\n"
           "  --seed N       seed the game's randomness (a whole number) for a repeatable run\n";
}

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args,
                                              std::string& error) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = flag + " needs a value";
                return false;
            }
            // Moving i here keeps the loop from reading the value as the next flag. The value is
            // taken as it stands: --scene --strict asks for a scene named "--strict".
            out = args[++i];
            return true;
        };
        std::string text;
        if (flag == "--headless") {
            line.headless = true;
        } else if (flag == "--strict") {
            line.strict = true;
        } else if (flag == "--no-draw") {
            line.noDraw = true;
        } else if (flag == "--help" || flag == "-h") {
            // Parsing goes on after --help, so a bad flag later in the list still fails.
            line.help = true;
        } else if (flag == "--scene") {
            if (!value(line.scene))
                return std::nullopt;
        } else if (flag == "--script") {
            if (!value(line.script))
                return std::nullopt;
        } else if (flag == "--screenshot") {
            if (!value(line.screenshot))
                return std::nullopt;
        } else if (flag == "--log") {
            if (!value(line.log))
                return std::nullopt;
        } else if (flag == "--frames") {
            if (!value(text) || !ParseInt(text, 0, line.frames)) {
                // Replaces the helper's message, so a missing number and a malformed one read the
                // same.
                error = "--frames needs a whole number of frames";
                return std::nullopt;
            }
        } else if (flag == "--fps") {
            if (!value(text) || !ParseInt(text, 1, line.fps)) {
                error = "--fps needs a positive whole number";
                return std::nullopt;
            }
        } else if (flag == "--seed") {
            int seed = 0;
            // The lowest int as the minimum lets negative seeds through.
            if (!value(text) || !ParseInt(text, std::numeric_limits<int>::min(), seed)) {
                error = "--seed needs a whole number";
                return std::nullopt;
            }
            line.seed = seed;
        } else if (flag == "--size") {
            if (!value(text))
                return std::nullopt;
            std::size_t x = text.find('x');
            // The npos test must come first, since npos + 1 would wrap to 0 and read the whole
            // text as the height. 1024x768 splits at index 4; 1024x10 fails the minimum of 16, and
            // 9000x768 fails the upper limit after parsing.
            if (x == std::string::npos || !ParseInt(text.substr(0, x), 16, line.width) ||
                !ParseInt(text.substr(x + 1), 16, line.height) || line.width > 8192 ||
                line.height > 8192) {
                error = "--size needs WIDTHxHEIGHT, each 16 to 8192";
                return std::nullopt;
            }
        } else {
            error = "unknown flag " + flag;
            return std::nullopt;
        }
    }
    return line;
}

}  // namespace blockbox
