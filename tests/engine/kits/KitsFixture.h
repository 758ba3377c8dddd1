#pragma once
// Kit tests run in fresh folders with the desktop disabled, and can put fake desktop
// programs (xdg-open, xdg-email, xdg-user-dir) first on PATH; a fake writes the
// arguments it got, NUL-separated, to <name>.args beside it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/kits/KitsSystem.h"
#include "tests/support/TestSupport.h"

namespace kitstest {

// Sets an environment variable (or unsets it for nullopt) for the object's lifetime.
class ScopedEnv {
public:
    // The old value is copied before the change, because the pointer from getenv may not survive
    // it. An empty previous_ means that the variable was not set at all, which is different from
    // set to nothing.
    ScopedEnv(std::string name, std::optional<std::string> value) : name_(std::move(name)) {
        if (const char* old = std::getenv(name_.c_str())) {
            previous_ = old;
        }
        if (value) {
            setenv(name_.c_str(), value->c_str(), 1);
        } else {
            unsetenv(name_.c_str());
        }
    }
    // Objects for the same variable must be destroyed in the reverse order of their creation, as
    // nested scopes do; otherwise an older value is overwritten by a newer one.
    ~ScopedEnv() {
        if (previous_) {
            setenv(name_.c_str(), previous_->c_str(), 1);
        } else {
            unsetenv(name_.c_str());
        }
    }
    // A copy would restore the variable a second time, possibly after someone else had changed it.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> previous_;
};

// The same size and seed give the same bytes, so a test can rebuild the expected content without
// keeping it. The top byte of the state is used because the low bits of such a generator repeat
// after short cycles.
inline std::vector<uint8_t> Pattern(size_t size, unsigned seed = 1) {
    std::vector<uint8_t> bytes(size);
    uint32_t state = seed * 2654435761u + 1;
    for (auto& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<uint8_t>(state >> 24);
    }
    return bytes;
}

inline void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened reads as empty, so comparing with nonempty content also proves that
// it exists.
inline std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>());
}

inline std::vector<std::string> FileNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    if (!std::filesystem::exists(folder)) {
        return names;
    }
    // The iterator's order is unspecified, hence the sort below. Names of subfolders are listed
    // too.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Member order matters: data comes first because the variables below are built from its path, and
// in destruction they are restored before the folder object goes.
class KitsTest : public ::testing::Test {
protected:
    KitsTest()
        : noDesktop_("BLOCKBOX_NO_DESKTOP", "1"),
          exportDir_("BLOCKBOX_EXPORT_DIR", (data.path() / "Exports").string()),
          picturesDir_("BLOCKBOX_PICTURES_DIR", (data.path() / "Pictures").string()),
          home_("HOME", (data.path() / "home").string()) {}

    void SetUp() override { engine::Player::ResetWorld(); }
    void TearDown() override {
        // Background jobs still use the folder, the log and the environment, so they must finish
        // before the members are destroyed.
        engine::KitsSystem::WaitIdle(30.0);
        engine::Player::ResetWorld();
    }

    // Installs a fake desktop program, first on PATH.
    std::filesystem::path FakeProgram(const std::string& name, const std::string& extraLine = "") {
        std::filesystem::path bin = data.path() / "bin";
        std::filesystem::create_directories(bin);
        std::filesystem::path program = bin / name;
        // The stream is a temporary that closes at the end of this statement; a script still open
        // for writing could not be executed. The arguments are recorded before the extra line
        // runs, so they are kept even if that line exits with an error.
        std::ofstream(program) << "#!/bin/sh\nprintf '%s\\0' \"$@\" > \"$0.args\"\n"
                               << extraLine << "\n";
        chmod(program.c_str(), 0755);
        // Built from the original PATH and not the current one, so a second fake does not add the
        // folder twice.
        UsePath(bin.string() + ":" + originalPath_);
        return program;
    }
    // The arguments the fake got, or nullopt when it never ran.
    std::optional<std::vector<std::string>> ArgsOf(const std::filesystem::path& program) {
        std::filesystem::path args = program.string() + ".args";
        if (!std::filesystem::exists(args)) {
            return std::nullopt;
        }
        std::vector<uint8_t> bytes = ReadFile(args);
        std::vector<std::string> list;
        std::string current;
        for (uint8_t byte : bytes) {
            // NUL ends an argument because it cannot occur inside one, so spaces, line breaks and
            // empty arguments survive. A program run without arguments yields one empty string, as
            // printf then prints its format once.
            if (byte == 0) {
                list.push_back(current);
                current.clear();
            } else {
                current += static_cast<char>(byte);
            }
        }
        return list;
    }
    void UsePath(const std::string& path) {
        // The old override is undone first, so the new one saves the original PATH and not the
        // previous fake one.
        path_.reset();
        path_.emplace("PATH", path);
    }

    testsupport::TempDataDir data;
    testsupport::LogCapture log;

private:
    std::string originalPath_ = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
    ScopedEnv noDesktop_;
    ScopedEnv exportDir_;
    ScopedEnv picturesDir_;
    ScopedEnv home_;
    std::optional<ScopedEnv> path_;
};

}  // namespace kitstest
