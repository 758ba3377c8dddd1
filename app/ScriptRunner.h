#pragma once
// Scripted runs of the game for automation: a text file of timed commands.
//
//   # comment
//   wait 30                      run 30 frames
//   tap X Y                      a tap at screen pixels (origin bottom left)
//   tap-if-shown NAME            a tap in the middle of the named object's screen texture
//                                when it is shown; nothing otherwise (to close what may
//                                be open)
//   drag X0 Y0 X1 Y1 [FRAMES]    one finger dragged over FRAMES frames (default 10)
//   pinch CX CY D0 D1 [FRAMES]   two fingers about a centre, from distance D0 to D1
//   swipe2 X0 Y0 X1 Y1 [FRAMES]  two fingers moved together
//   key NAME | keydown NAME | keyup NAME
//   scene NAME                   load a scene (at the end of the next frame)
//   screenshot FILE              capture the next rendered frame to a PNG file
//   expect-object NAME           fail the run unless an active object of that name exists
//   expect-no-object NAME        fail the run if one does
//   check NAME                   fail the run unless the named check of the scene holds
//                                (EditorChecks: input-unlocked, pieces-on-board)
//   level open N | level open-named NAME | level save | level autosave | level install
//         | level template | level capture FILE
//                                the level store (app/levels/LevelScript.h)
//   share save | share record | share replay | share upload | share server ADDRESS
//         | share gallery-open   the sharing screens (app/sharing/SharingScript.h)
//   quit                         stop here
//
// Coordinates and distances must be finite numbers; frame counts whole numbers (wait from 0,
// FRAMES from 1, up to 2147483647). A line that breaks this fails the parse with its number.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"

namespace blockbox {

struct ScriptCommand {
    std::string verb;
    std::vector<std::string> args;
    int line = 0;
    // Read by Parse: the coordinates and distances, and the frame count of wait, drag, pinch
    // and swipe2 (the default 10 when a gesture gives none).
    std::vector<float> numbers;
    int frames = 0;
};

class ScriptRunner {
public:
    // What a run can do; the program fills in what its libraries offer.
    struct Hooks {
        std::function<void(engine::Vector2)> tap;
        std::function<void(engine::Vector2, engine::Vector2, int)> drag;
        std::function<void(engine::Vector2, float, float, int)> pinch;
        std::function<void(engine::Vector2, engine::Vector2, int)> swipe2;
        std::function<void(const std::string&, bool down, bool up)> key;
        std::function<bool(const std::string&)> screenshot;
        std::function<void()> frame;  // runs one frame
        // A named check of the running scene; false with the reason when it fails.
        std::function<bool(const std::string&, std::string& why)> check;
        // A level-store command (its words after "level"); false with the reason.
        std::function<bool(const std::vector<std::string>&, std::string& why)> level;
        // A sharing command (its words after "share"); false with the reason.
        std::function<bool(const std::vector<std::string>&, std::string& why)> share;
    };

    // Parses a script; on a bad line returns nothing and sets `error`.
    static std::optional<std::vector<ScriptCommand>> Parse(const std::string& text,
                                                           std::string& error);

    explicit ScriptRunner(Hooks hooks);
    // Runs the commands; false (with `error`) when a command fails.
    bool Run(const std::vector<ScriptCommand>& commands);
    const std::string& error() const { return error_; }
    bool quitRequested() const { return quit_; }

private:
    bool Execute(const ScriptCommand& command);
    bool Fail(const ScriptCommand& command, const std::string& why);

    Hooks hooks_;
    std::string error_;
    bool quit_ = false;
};

}  // namespace blockbox
