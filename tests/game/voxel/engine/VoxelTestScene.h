#pragma once
// Small voxel models for the tests: a volume with one empty frame, its chunks made.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "game/voxel/engine/ChunkBuildPool.h"
#include "game/voxel/engine/VoxelVolume.h"

namespace voxeltest {

// A fresh scene per test; no worker build outlives it.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Player::ResetWorld(); }
    void TearDown() override {
        blockbox::ChunkBuildPool::Shared().WaitAndDrain();
        engine::Player::ResetWorld();
    }
};

inline engine::Ref<blockbox::VoxelVolume> MakeVolume(int x = 32, int y = 32, int z = 32,
                                                     int chunk = 16) {
    using namespace engine;
    Ref<blockbox::VoxelVolume> volume = blockbox::VoxelVolume::Create("Model");
    volume->XSize = x;
    volume->YSize = y;
    volume->ZSize = z;
    volume->XChunkSize = volume->YChunkSize = volume->ZChunkSize = chunk;
    volume->Material = New<Material>(Shader::Find("VertexColor"));
    volume->AddFrame(0);
    volume->CreateChunks();
    return volume;
}

inline blockbox::Voxel Solid(engine::Color32 colour = engine::Color32(200, 100, 50, 255)) {
    return blockbox::Voxel(blockbox::VoxelState::Active, blockbox::Voxel::defaultValue, colour);
}

}  // namespace voxeltest
