#pragma once
// Sharing tests start from an empty world with a fresh data folder, a 2048 x 1536 screen
// (the tablet the gate's numbers are given for), frames of 1/60 s, no input held and the
// desktop's programs (browser, mail, file manager) left alone.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputSimulator.h"
#include "engine/input/InputSystem.h"
#include "engine/kits/KitsSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Window.h"
#include "tests/support/TestSupport.h"

namespace sharingtest {

// Every file under a folder (none when it is missing).
inline std::vector<std::filesystem::path> FilesUnder(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    if (!std::filesystem::exists(folder, error)) {
        return files;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
        if (entry.is_regular_file()) {
            files.push_back(entry.path());
        }
    }
    return files;
}

class SharingTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        setenv("BLOCKBOX_NO_DESKTOP", "1", 1);
        // The user's folders (pictures, videos) resolve inside the test's own folder.
        if (const char* home = getenv("HOME")) {
            previousHome_ = home;
        }
        setenv("HOME", (data.path() / "home").string().c_str(), 1);
        engine::Player::ResetWorld();
        engine::Input::Reset();
        engine::Screen::SetSize(2048, 1536);
        engine::InputSystem::Install();
    }
    void TearDown() override {
        engine::KitsSystem::WaitIdle(30.0);
        engine::Input::Reset();
        engine::Player::ResetWorld();
        engine::PlayerPrefs::Close();
        setenv("HOME", previousHome_.c_str(), 1);
    }
    void Frame(int count = 1) { engine::Player::Run(count, kFrame); }
    // Frames until `seconds` of game time have passed.
    void Seconds(float seconds) { Frame(static_cast<int>(seconds / kFrame + 0.5f)); }

    testsupport::TempDataDir data;
    testsupport::LogCapture log;

private:
    std::string previousHome_;
};

// The same with an offscreen GL context, for tests that read the screen or record it.
class RenderedSharingTest : public SharingTest {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        windowOpen_ = engine::Window::Open(320, 240, "sharing tests", true);
    }
    static void TearDownTestSuite() { engine::Window::Close(); }
    void SetUp() override {
        SharingTest::SetUp();
        ASSERT_TRUE(windowOpen_) << "no offscreen GL context";
        engine::RenderSystem::Install();
        engine::RenderTexture::SetActive(nullptr);
    }

    static inline bool windowOpen_ = false;
};

}  // namespace sharingtest
