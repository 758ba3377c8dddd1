/*
 * Runs the whole program from parsed flags to exit code. Run attaches the log sinks first,
 * registers the scenes, reads the script, starts the engine and loads the first scene; then either
 * RunWindowed paces frames on the real clock or RunScripted steps them at a fixed length. Both
 * poll events and then call Player::Step. The script is parsed before the engine starts, so a
 * mistake in it ends the run early. Exit code 2 means an unusable script or scene, 1 a failed
 * start or run.
 */
#include "app/Game.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "app/DemoScene.h"
#include "app/EngineSetup.h"
#include "app/ScriptRunner.h"
#include "app/board/BoardContent.h"
#include "app/board/EditorChecks.h"
#include "app/figures/FiguresScene.h"
#include "app/flow/FlowScenes.h"
#include "app/foundation/FoundationContent.h"
#include "app/levels/LevelBrowserScene.h"
#include "app/levels/LevelScript.h"
#include "app/sharing/SharingContent.h"
#include "app/sharing/SharingScript.h"
#include "app/skinning/SkinningScene.h"
#include "app/voxel/VoxelExampleScenes.h"
#include "app/voxel/VoxelShowcaseScene.h"
#include "app/workshop/WorkshopScene.h"
#include "engine/core/Engine.h"
#include "engine/math/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderPipeline.h"
#include "game/levels/NavigationLinks.h"

namespace blockbox {
namespace {

using namespace engine;

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x && *x) || (wayland && *wayland);
}

// Appends every log line to a file.
class LogFile {
public:
    explicit LogFile(const std::string& path) {
        if (path.empty()) {
            return;
        }
        // Truncating means the file starts empty and does not keep the lines of an earlier run.
        file_ = std::make_shared<std::ofstream>(path, std::ios::trunc);
        if (!*file_) {
            std::fprintf(stderr, "cannot write the log file %s\n", path.c_str());
            return;
        }
        auto file = file_;
        // The sink holds its own shared pointer, so the stream lives at least as long as the sink
        // does.
        sink_ = Debug::AddSink([file](LogType type, const std::string& text) {
            *file << (type == LogType::Log ? "" : std::string("[") + LogTypeName(type) + "] ")
                  << text << '\n';
            // Flushing after each line keeps the log complete up to the last message if the
            // program crashes.
            file->flush();
        });
    }
    ~LogFile() {
        // Still 0 when the path was empty or the file could not be opened, so nothing is removed
        // then.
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
        // The sink points at this object, so the destructor must remove it before the counter goes
        // away.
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

// The desktop loop: frames paced to the target frame rate on the wall clock.
void RunWindowed() {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!Application::quitRequested() && EngineSetup::PollEvents()) {
        auto now = Clock::now();
        // Measured from one frame's start to the next, so it includes the sleep; the first delta
        // is close to zero.
        float delta = std::chrono::duration<float>(now - last).count();
        last = now;
        Player::Step(delta);
        EngineSetup::Present();
        int fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60;
        // The deadline counts from the frame's start: at 60 fps, 5 ms of work leaves about 11.7 ms
        // of sleep. A frame that overruns its 16.7 ms does not sleep at all.
        auto frameEnd = now + std::chrono::duration_cast<Clock::duration>(
                                  std::chrono::duration<double>(1.0 / fps));
        std::this_thread::sleep_until(frameEnd);
    }
}

// Automation: fixed steps, the script's commands, then the remaining frames.
bool RunScripted(const CommandLine& commandLine, const std::vector<ScriptCommand>& commands) {
    // Each step has the same length whatever real time it takes: --fps 50 gives steps of 0.02
    // seconds.
    const float step = 1.0f / static_cast<float>(commandLine.fps);
    int framesRun = 0;
    auto frame = [&] {
        EngineSetup::PollEvents();
        Player::Step(step);
        ++framesRun;
    };
    auto screenshot = [&](const std::string& path) {
        if (framesRun == 0) {
            frame();  // there is nothing drawn before the first frame
        }
        return EngineSetup::CaptureScreenshot(path);
    };

    bool ok = true;
    if (!commands.empty()) {
        ScriptRunner::Hooks hooks;
        // The copy still refers to the local framesRun, so frames run by the script count too and
        // a later screenshot adds none.
        hooks.frame = frame;
        hooks.tap = [](Vector2 at) { EngineSetup::Tap(at); };
        hooks.drag = [](Vector2 from, Vector2 to, int frames) {
            EngineSetup::Drag(from, to, frames);
        };
        hooks.pinch = [](Vector2 at, float d0, float d1, int frames) {
            EngineSetup::Pinch(at, d0, d1, frames);
        };
        hooks.swipe2 = [](Vector2 from, Vector2 to, int frames) {
            EngineSetup::TwoFingerSwipe(from, to, frames);
        };
        hooks.key = [](const std::string& name, bool down, bool up) {
            EngineSetup::Key(name, down, up);
        };
        // Left unset when nothing is drawn, so a script's screenshot command fails with a message
        // instead of attempting a capture.
        if (EngineSetup::canCapture()) {
            hooks.screenshot = screenshot;
        }
        hooks.check = [](const std::string& name, std::string& why) {
            return EditorChecks::Check(name, why);
        };
        hooks.level = LevelScript::Run;
        hooks.share = SharingScript::Run;
        ScriptRunner runner(hooks);
        ok = runner.Run(commands);
    }
    // An explicit --frames wins, even 0. Otherwise a script gets no extra frames, and a run
    // without commands gets 120, which is 2 seconds at 60 fps.
    int frames = commandLine.frames >= 0 ? commandLine.frames : (commands.empty() ? 120 : 0);
    for (int i = 0; ok && i < frames && !Application::quitRequested(); ++i) {
        frame();
    }
    if (ok && !commandLine.screenshot.empty()) {
        if (!EngineSetup::canCapture() || !screenshot(commandLine.screenshot)) {
            Debug::LogError("Cannot write the screenshot " + commandLine.screenshot);
            ok = false;
        }
    }
    return ok;
}

}  // namespace

void Game::RegisterScenes() {
    // A second call leaves the existing list alone instead of registering the scenes twice.
    if (SceneManager::sceneCountInBuildSettings() > 0) {
        return;
    }
    // The splash comes first: it is where the game starts.
    FlowScenes::Register();
    NavigationLinks::Link();
    RegisterBoardContent();
    FiguresScene::Register();
    RegisterFoundationContent();
    LevelBrowserScene::Register();
    VoxelShowcaseScene::Register();
    RegisterVoxelExampleScenes();
    RegisterSkinningContent();
    RegisterWorkshopContent();
    RegisterDemoScene();
    SharingContent::Register();
}

int Game::Run(const CommandLine& commandLine) {
    LogFile logFile(commandLine.log);
    FailureCounter failures;
    // A script forces headless even on a desktop, so it never reaches the wall-clock loop.
    bool headless = commandLine.headless || !HasDisplay() || !commandLine.script.empty();
    Application::SetHeadless(headless);
    Application::SetTargetFrameRate(commandLine.fps);
    RegisterScenes();

    std::vector<ScriptCommand> commands;
    if (!commandLine.script.empty()) {
        // A folder opens as a stream that reads as empty: it would run as an empty script.
        std::error_code kindError;
        if (!std::filesystem::is_regular_file(commandLine.script, kindError)) {
            Debug::LogError("Cannot read the script " + commandLine.script + ": not a file");
            return 2;
        }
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

    EngineSetup::Options options;
    options.headless = headless;
    options.width = commandLine.width;
    options.height = commandLine.height;
    if (!EngineSetup::Start(options)) {
        Debug::LogError("Cannot open the game's window or headless context");
        return 1;
    }
    // Drawing is what makes a long headless run slow on a software rasteriser; the frames'
    // logic (culling and visibility included) runs the same without it.
    RenderPipeline::SetDrawingEnabled(!(headless && commandLine.noDraw));

    // Testing the optional rather than the number lets --seed 0 count as a seed.
    if (commandLine.seed) {
        Random::InitState(*commandLine.seed);
    }
    std::string first =
        commandLine.scene.empty() ? SceneManager::SceneNameAt(0) : commandLine.scene;
    if (!SceneManager::LoadSceneNow(first)) {
        EngineSetup::Stop();
        return 2;
    }

    bool ok = true;
    // A windowed run with --frames also takes the fixed-step path, and so does a script holding
    // only comments, which has no commands but is headless.
    if (!headless && commands.empty() && commandLine.frames < 0) {
        RunWindowed();
    } else {
        ok = RunScripted(commandLine, commands);
    }
    // The window closes last, after the world is reset and the preferences are closed. Errors
    // logged during these steps still count for --strict, since the total is read below.
    Player::Quit();
    Player::ResetWorld();
    PlayerPrefs::Close();
    EngineSetup::Stop();
    if (commandLine.strict && failures.failures() > 0) {
        std::fprintf(stderr, "blockbox: %d error(s) logged in strict mode\n", failures.failures());
        return 1;
    }
    return ok ? 0 : 1;
}

}  // namespace blockbox
