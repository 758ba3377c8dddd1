#pragma once
// A test of the program's own scenes: a fresh headless world with the program's engine
// systems and scenes, and the world, the scenes, the voxel maker's bridge and the settings
// let go after.
#include <gtest/gtest.h>

#include "app/EngineSetup.h"
#include "app/Game.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/foundation/MakerBridge.h"

namespace apptest {

class GameSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Player::ResetWorld();
        engine::SceneManager::ClearRegistry();
        blockbox::EngineSetup::InstallSystems();
        engine::Application::SetHeadless(true);
        blockbox::Game::RegisterScenes();
    }
    void TearDown() override {
        engine::Player::ResetWorld();
        engine::SceneManager::ClearRegistry();
        blockbox::MakerBridge::Clear();
        engine::PlayerPrefs::Close();
    }
    static void Frames(int count) { engine::Player::Run(count, 1.0f / 60.0f); }
};

}  // namespace apptest
