/*
 * Reads a text script into commands and carries them out in order. Parse checks each line against
 * the kShapes table and turns numeric arguments into floats, so Execute can index them without
 * checking again. Execute reaches input, frames, captures and checks through the hooks its owner
 * supplied, and asks the engine directly about objects and scenes. The first failing command is
 * recorded with its line number, logged, and ends the run.
 */
#include "app/ScriptRunner.h"

#include <cmath>
#include <limits>
#include <sstream>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/text/NumberText.h"
#include "engine/ui/GUITexture.h"

namespace blockbox {
namespace {

// How a verb's arguments read: text, or numbers of which the one at framesAt (if any) is a
// frame count of at least minFrames.
enum class Args { Text, Numbers };

// One verb's rules. A framesAt of -1 matches no index, so such a verb has no frame count among its
// arguments.
struct Shape {
    const char* verb;
    int minArgs;
    int maxArgs;
    Args kind = Args::Text;
    int framesAt = -1;
    int minFrames = 0;
};

// Used when the optional count is left out: drag 0 0 100 50 takes 10 frames, and drag 0 0 100 50
// 30 takes 30.
constexpr int kDefaultGestureFrames = 10;

// A verb needs a row here and a branch in Execute: without the row Parse refuses it, and without
// the branch it passes and does nothing.
constexpr Shape kShapes[] = {
    {"wait", 1, 1, Args::Numbers, 0, 0},
    {"tap", 2, 2, Args::Numbers},
    {"tap-if-shown", 1, 1},
    {"drag", 4, 5, Args::Numbers, 4, 1},
    {"pinch", 4, 5, Args::Numbers, 4, 1},
    {"swipe2", 4, 5, Args::Numbers, 4, 1},
    {"key", 1, 1},
    {"keydown", 1, 1},
    {"keyup", 1, 1},
    {"scene", 1, 1},
    {"screenshot", 1, 1},
    {"expect-object", 1, 1},
    {"expect-no-object", 1, 1},
    {"check", 1, 1},
    {"level", 1, 2},
    {"share", 1, 2},
    {"quit", 0, 0},
};

const Shape* FindShape(const std::string& verb) {
    for (const Shape& shape : kShapes) {
        if (verb == shape.verb) {
            return &shape;
        }
    }
    return nullptr;
}

// Fills the command's numbers and frame count; false with `why` set on a bad argument.
bool ReadNumbers(const Shape& shape, ScriptCommand& command, std::string& why) {
    command.frames = shape.framesAt >= 0 ? kDefaultGestureFrames : 0;
    for (std::size_t i = 0; i < command.args.size(); ++i) {
        const std::string& arg = command.args[i];
        if (static_cast<int>(i) == shape.framesAt) {
            std::optional<int> frames = engine::NumberText::ParseInt(arg);
            if (!frames || *frames < shape.minFrames) {
                why = "frame count '" + arg + "' is not a whole number from " +
                      std::to_string(shape.minFrames) + " to " +
                      std::to_string(std::numeric_limits<int>::max());
                return false;
            }
            // The count goes only into frames, not numbers, so Execute finds coordinates and
            // distances at fixed positions.
            command.frames = *frames;
            continue;
        }
        std::optional<float> value = engine::NumberText::ParseFloat(arg);
        // Refuses infinities and NaN before they can reach a gesture as coordinates.
        if (!value || !std::isfinite(*value)) {
            why = "'" + arg + "' is not a finite number";
            return false;
        }
        command.numbers.push_back(*value);
    }
    return true;
}

}  // namespace

std::optional<std::vector<ScriptCommand>> ScriptRunner::Parse(const std::string& text,
                                                              std::string& error) {
    std::vector<ScriptCommand> commands;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Counts blank and comment lines too, so messages give the line as an editor shows it.
        ++number;
        // A hash starts a comment anywhere in the line, so no argument can contain one.
        if (auto hash = line.find('#'); hash != std::string::npos) {
            line.erase(hash);
        }
        std::istringstream words(line);
        ScriptCommand command;
        command.line = number;
        if (!(words >> command.verb)) {
            continue;
        }
        // Words split at whitespace with no quoting, so an object name with a space reads as two
        // arguments.
        for (std::string word; words >> word;) {
            command.args.push_back(word);
        }
        const Shape* shape = FindShape(command.verb);
        if (!shape) {
            error = "line " + std::to_string(number) + ": unknown command '" + command.verb + "'";
            return std::nullopt;
        }
        int count = static_cast<int>(command.args.size());
        // Execute relies on this check when it reads args[0] or numbers[3] without testing the
        // size.
        if (count < shape->minArgs || count > shape->maxArgs) {
            error =
                "line " + std::to_string(number) + ": '" + command.verb + "' takes " +
                std::to_string(shape->minArgs) +
                (shape->maxArgs != shape->minArgs ? " to " + std::to_string(shape->maxArgs) : "") +
                " arguments";
            return std::nullopt;
        }
        std::string why;
        if (shape->kind == Args::Numbers && !ReadNumbers(*shape, command, why)) {
            error = "line " + std::to_string(number) + ": '" + command.verb + "' " + why;
            return std::nullopt;
        }
        commands.push_back(std::move(command));
    }
    return commands;
}

ScriptRunner::ScriptRunner(Hooks hooks) : hooks_(std::move(hooks)) {}

bool ScriptRunner::Run(const std::vector<ScriptCommand>& commands) {
    for (const ScriptCommand& command : commands) {
        if (!Execute(command)) {
            return false;
        }
        // A quit ends the script as a success and leaves the later commands unrun.
        if (quit_) {
            break;
        }
    }
    return true;
}

// The result is always false, so a branch can record the failure and return in one statement.
bool ScriptRunner::Fail(const ScriptCommand& command, const std::string& why) {
    error_ = "line " + std::to_string(command.line) + " (" + command.verb + "): " + why;
    engine::Debug::LogError("Script: " + error_);
    return false;
}

bool ScriptRunner::Execute(const ScriptCommand& c) {
    const std::vector<float>& n = c.numbers;
    // Turns a hook that the owner left unset into a script failure instead of an empty call.
    auto need = [&](const auto& hook, const char* what) {
        if (!hook) {
            Fail(c, std::string(what) + " is not available in this build");
            return false;
        }
        return true;
    };
    const std::string& v = c.verb;
    if (v == "wait") {
        // The frame hook is the one called without need(), so whoever builds the runner must set
        // it if the script waits; wait 0 runs no frame.
        for (int i = 0; i < c.frames; ++i) {
            hooks_.frame();
        }
    } else if (v == "tap") {
        if (!need(hooks_.tap, "touch input"))
            return false;
        hooks_.tap(engine::Vector2(n[0], n[1]));
    } else if (v == "tap-if-shown") {
        if (!need(hooks_.tap, "touch input"))
            return false;
        auto object = engine::GameObject::Find(c.args[0]);
        auto texture = object ? object->GetComponent<engine::GUITexture>() : nullptr;
        // A missing or disabled texture is not a failure; the script goes on without a tap. A
        // rectangle at x 100 with width 40 is tapped at x 120.
        if (texture && texture->enabled()) {
            const engine::Rect r = texture->GetScreenRect();
            hooks_.tap(engine::Vector2(r.x + r.width / 2, r.y + r.height / 2));
        }
    } else if (v == "drag" || v == "swipe2") {
        auto& hook = v == "drag" ? hooks_.drag : hooks_.swipe2;
        if (!need(hook, "touch input"))
            return false;
        hook(engine::Vector2(n[0], n[1]), engine::Vector2(n[2], n[3]), c.frames);
    } else if (v == "pinch") {
        if (!need(hooks_.pinch, "touch input"))
            return false;
        hooks_.pinch(engine::Vector2(n[0], n[1]), n[2], n[3], c.frames);
    } else if (v == "key" || v == "keydown" || v == "keyup") {
        if (!need(hooks_.key, "keyboard input"))
            return false;
        // The verb key gives down and up, keydown only down, and keyup only up.
        hooks_.key(c.args[0], v != "keyup", v != "keydown");
    } else if (v == "scene") {
        // Checking first makes a misspelt scene name fail the script at its own line.
        if (!engine::SceneManager::HasScene(c.args[0])) {
            return Fail(c, "no scene named '" + c.args[0] + "'");
        }
        engine::SceneManager::LoadScene(c.args[0]);
    } else if (v == "screenshot") {
        if (!need(hooks_.screenshot, "rendering"))
            return false;
        if (!hooks_.screenshot(c.args[0])) {
            return Fail(c, "could not write " + c.args[0]);
        }
    } else if (v == "expect-object" || v == "expect-no-object") {
        bool present = static_cast<bool>(engine::GameObject::Find(c.args[0]));
        // Fails when presence and expectation differ: for expect-no-object the right side is
        // false, so finding the object is the failure.
        if (present != (v == "expect-object")) {
            return Fail(c, "object '" + c.args[0] + (present ? "' exists" : "' was not found"));
        }
    } else if (v == "check") {
        if (!need(hooks_.check, "checks"))
            return false;
        std::string why;
        if (!hooks_.check(c.args[0], why)) {
            return Fail(c, c.args[0] + ": " + why);
        }
    } else if (v == "level") {
        if (!need(hooks_.level, "the level store"))
            return false;
        std::string why;
        if (!hooks_.level(c.args, why)) {
            return Fail(c, why);
        }
    } else if (v == "share") {
        if (!need(hooks_.share, "the sharing screens"))
            return false;
        std::string why;
        if (!hooks_.share(c.args, why)) {
            return Fail(c, why);
        }
    } else if (v == "quit") {
        quit_ = true;
    }
    return true;
}

}  // namespace blockbox
