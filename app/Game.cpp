#include "app/Game.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/DemoScene.h"
#include "app/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"

namespace blockbox {
namespace {

using namespace engine;

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

// Appends every log line to a file.
class LogFile {
public:
    explicit LogFile(const std::string& path) {
        if (path.empty()) {
            return;
        }
        file_ = std::make_shared<std::ofstream>(path, std::ios::trunc);
        if (!*file_) {
            std::fprintf(stderr, "cannot write the log file %s\n", path.c_str());
            return;
        }
        auto file = file_;
        sink_ = Debug::AddSink([file](LogType type, const std::string& text) {
            *file << (type == LogType::Log ? "" : std::string("[") + LogTypeName(type) + "] ")
                  << text << '\n';
            file->flush();
        });
    }
    ~LogFile() {
        if (sink_) {
            Debug::RemoveSink(sink_);
        }
    }

private:
    std::shared_ptr<std::ofstream> file_;
    int sink_ = 0;
};

// Counts errors and exceptions for --strict.
class FailureCounter {
public:
    FailureCounter() {
        sink_ = Debug::AddSink([this](LogType type, const std::string&) {
            if (type == LogType::Error || type == LogType::Exception) {
                ++failures_;
            }
        });
    }
    ~FailureCounter() { Debug::RemoveSink(sink_); }
    int failures() const { return failures_; }

private:
    int sink_ = 0;
    int failures_ = 0;
};

}  // namespace

void Game::RegisterScenes() {
    if (SceneManager::sceneCountInBuildSettings() > 0) {
        return;
    }
    RegisterDemoScene();
}

int Game::Run(const CommandLine& commandLine) {
    LogFile logFile(commandLine.log);
    FailureCounter failures;
    bool headless = commandLine.headless || !HasDisplay() || !commandLine.script.empty();
    Application::SetHeadless(headless);
    Application::SetTargetFrameRate(commandLine.fps);
    RegisterScenes();

    std::vector<ScriptCommand> commands;
    if (!commandLine.script.empty()) {
        std::ifstream in(commandLine.script);
        if (!in) {
            Debug::LogError("Cannot read the script " + commandLine.script);
            return 2;
        }
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        auto parsed = ScriptRunner::Parse(text.str(), error);
        if (!parsed) {
            Debug::LogError("Script " + commandLine.script + ": " + error);
            return 2;
        }
        commands = std::move(*parsed);
    }

    std::string first =
        commandLine.scene.empty() ? SceneManager::SceneNameAt(0) : commandLine.scene;
    if (!SceneManager::LoadSceneNow(first)) {
        return 2;
    }
    const float step = 1.0f / static_cast<float>(commandLine.fps);
    auto frame = [step] { Player::Step(step); };

    bool ok = true;
    if (!commands.empty()) {
        ScriptRunner::Hooks hooks;
        hooks.frame = frame;
        ScriptRunner runner(hooks);
        ok = runner.Run(commands);
    }
    int frames = commandLine.frames >= 0 ? commandLine.frames : (commands.empty() ? 120 : 0);
    for (int i = 0; i < frames && !Application::quitRequested(); ++i) {
        frame();
    }
    if (!commandLine.screenshot.empty()) {
        Debug::LogError("--screenshot: rendering is not available in this build");
        ok = false;
    }
    Player::Quit();
    Player::ResetWorld();
    PlayerPrefs::Close();
    if (commandLine.strict && failures.failures() > 0) {
        std::fprintf(stderr, "blockbox: %d error(s) logged in strict mode\n", failures.failures());
        return 1;
    }
    return ok ? 0 : 1;
}

}  // namespace blockbox
