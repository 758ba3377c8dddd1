#pragma once
// Shared fixtures: a fresh data folder per test and a capture of the engine log.
#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Debug.h"

namespace testsupport {

// The repository and build folders of this test build.
std::string SourceDir();
std::string BinaryDir();

// The game program of this build, and a run of it with the arguments: its exit code, -1
// when it could not be started, -2 when it ended without exiting.
std::filesystem::path ProgramPath();
int RunProgram(std::vector<std::string> args);

// A test name made of the text: every character but letters and digits becomes '_'.
std::string TestNameOf(std::string text);
// Names the cases of a parameterised test after their `name` field.
struct CaseName {
    template <class Info>
    std::string operator()(const Info& info) const {
        return TestNameOf(info.param.name);
    }
};

// Points BLOCKBOX_DATA_DIR at a new empty folder for the test's lifetime.
class TempDataDir {
public:
    TempDataDir();
    ~TempDataDir();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    std::string previous_;
    bool hadPrevious_ = false;
};

// Collects every log line written while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    std::vector<std::string> Lines(engine::LogType type) const;
    bool Contains(engine::LogType type, const std::string& fragment) const;
    int Count(engine::LogType type) const;
    void Clear();

private:
    int sinkId_ = 0;
    mutable std::mutex mutex_;
    std::vector<std::pair<engine::LogType, std::string>> lines_;
};

}  // namespace testsupport
