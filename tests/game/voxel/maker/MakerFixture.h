#pragma once
// One hidden offscreen window (a real GL context) per test program, so screen captures
// work; a fresh world, scene list and data folder per test.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/MakerBridge.h"
#include "tests/support/TestSupport.h"

namespace makertest {

constexpr int kScreenWidth = 160;
constexpr int kScreenHeight = 120;

class MakerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Player::ResetWorld();
        engine::SceneManager::ClearRegistry();
        engine::RenderSystem::Install();
        engine::Tweens::KillAll();
        blockbox::MakerBridge::Clear();
    }
    void TearDown() override {
        engine::Tweens::KillAll();
        engine::Player::ResetWorld();
        engine::SceneManager::ClearRegistry();
        blockbox::MakerBridge::Clear();
        engine::PlayerPrefs::Close();
    }
    void Frame(int count = 1) { engine::Player::Run(count, 1.0f / 60.0f); }
    // Frames covering `seconds` at 60 per second.
    void Seconds(float seconds) { Frame(static_cast<int>(seconds * 60.0f + 0.5f)); }

    testsupport::TempDataDir dataDir;
    testsupport::LogCapture log;
};

}  // namespace makertest
