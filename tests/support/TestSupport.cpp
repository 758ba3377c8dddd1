/*
 * Prepares the process environment for tests, starts the game program, and provides a temporary
 * data folder and a log recorder. The environment is the shared state: defaults go in during
 * static initialisation, TempDataDir overrides the data folder while it lives, and RunProgram
 * hands the result to the child. TempDataDir and LogCapture both undo their change in the
 * destructor.
 */
#include "tests/support/TestSupport.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cstdlib>

#include "app/Product.h"
#include "engine/core/Application.h"

namespace testsupport {
namespace {

// Every test program runs headless and knows where the sources and the build are, however
// it is started (CTest, by hand, under a debugger).
// The program's own product, so data folders and environment settings work as in the
// game (and in the game program the tests start).
std::string SettingName(const std::string& key) {
    // The prefix comes from the product, so IntroduceProduct must have run before the first call.
    return engine::Application::product().environmentPrefix + "_" + key;
}

// Initialising this constant does the work, so the settings exist before the tests run. The
// product is introduced first because SettingName needs its prefix.
const bool headlessDefaults = [] {
    blockbox::IntroduceProduct();
    // The final 0 keeps a value that is already set, so the caller's environment wins over these
    // defaults.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv(SettingName("SOURCE_DIR").c_str(), BLOCKBOX_TEST_SOURCE_DIR, 0);
    setenv(SettingName("BINARY_DIR").c_str(), BLOCKBOX_TEST_BINARY_DIR, 0);
    // Snapshots taken by tests (and the programs they start) never reach the user's album.
    setenv(SettingName("PICTURES_DIR").c_str(),
           (std::filesystem::temp_directory_path() / "blockbox-test-pictures").c_str(), 0);
    return true;
}();

}  // namespace

std::string SourceDir() {
    return engine::Application::EnvironmentSetting("SOURCE_DIR");
}
std::string BinaryDir() {
    return engine::Application::EnvironmentSetting("BINARY_DIR");
}

// Works byte by byte and keeps the length. Different texts can meet in one name: "a-b" and "a b"
// both give "a_b", which would clash as case names in one parameterised test.
std::string TestNameOf(std::string text) {
    for (char& c : text) {
        // The cast is needed because isalnum is undefined for negative char values.
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            c = '_';
        }
    }
    return text;
}

std::filesystem::path ProgramPath() {
    return std::filesystem::path(BinaryDir()) / "app" / "blockbox";
}

int RunProgram(std::vector<std::string> args) {
    const std::string program = ProgramPath().string();
    // The program name is inserted before any pointer is taken, because inserting may move the
    // strings that argv points into.
    args.insert(args.begin(), program);
    std::vector<char*> argv;
    for (auto& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    // posix_spawn returns an error number directly. Passing environ gives the child the current
    // settings, including the folder of a live TempDataDir.
    if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        return -1;
    }
    int status = 0;
    // Blocks until the child ends, with no time limit.
    if (waitpid(child, &status, 0) != child) {
        return -2;
    }
    // A child ended by a signal has no exit code and gives -2; one that exits with 3 gives 3.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
}

// The process id separates programs running at once, and the counter separates folders within one
// program.
TempDataDir::TempDataDir() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("blockbox-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    // An earlier process with the same id may have left a folder behind.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
    if (const char* old = std::getenv(SettingName("DATA_DIR").c_str())) {
        // Copied into a string, since the pointer from getenv may not survive the setenv below.
        previous_ = old;
        hadPrevious_ = true;
    }
    setenv(SettingName("DATA_DIR").c_str(), path_.c_str(), 1);
    engine::Application::ResetDataPath();
}

TempDataDir::~TempDataDir() {
    // The flag tells a variable that was unset from one that was set but empty. Nested instances
    // must end in reverse order to restore the right value.
    if (hadPrevious_) {
        setenv(SettingName("DATA_DIR").c_str(), previous_.c_str(), 1);
    } else {
        unsetenv(SettingName("DATA_DIR").c_str());
    }
    engine::Application::ResetDataPath();
    std::error_code ignored;
    // The error_code form reports failure without throwing, which matters in a destructor.
    std::filesystem::remove_all(path_, ignored);
}

LogCapture::LogCapture() {
    // The sink holds this object's address, so it must be removed before the object goes. The lock
    // covers lines logged from other threads.
    sinkId_ = engine::Debug::AddSink([this](engine::LogType type, const std::string& text) {
        std::lock_guard lock(mutex_);
        lines_.emplace_back(type, text);
    });
}

LogCapture::~LogCapture() {
    engine::Debug::RemoveSink(sinkId_);
}

// Returns copies in the order they were logged, so the caller can read them without the lock.
std::vector<std::string> LogCapture::Lines(engine::LogType type) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> result;
    for (const auto& [lineType, text] : lines_) {
        if (lineType == type) {
            result.push_back(text);
        }
    }
    return result;
}

// Takes no lock itself, because Lines does and the mutex is not recursive. An empty fragment
// matches any line of the type.
bool LogCapture::Contains(engine::LogType type, const std::string& fragment) const {
    for (const std::string& line : Lines(type)) {
        if (line.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

int LogCapture::Count(engine::LogType type) const {
    return static_cast<int>(Lines(type).size());
}

// The sink stays registered, so later counts cover only what is logged from here on.
void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace testsupport
