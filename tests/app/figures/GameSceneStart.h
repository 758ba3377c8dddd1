#pragma once
// A fresh world with the program's systems and scenes, then one of its scenes loaded.
#include "app/EngineSetup.h"
#include "app/Game.h"
#include "engine/core/Engine.h"
#include "engine/math/Random.h"
#include "game/levels/LevelStoreLinks.h"

namespace testsupport {

inline bool StartGameScene(const char* scene, int seed) {
    engine::Player::ResetWorld();
    engine::SceneManager::ClearRegistry();
    blockbox::EngineSetup::InstallSystems();
    engine::Application::SetHeadless(true);
    blockbox::Game::RegisterScenes();
    blockbox::LevelStoreLinks::Reset();
    engine::Random::InitState(seed);
    return engine::SceneManager::LoadSceneNow(scene);
}

}  // namespace testsupport
