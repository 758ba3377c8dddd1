// Building along the view ray: a voxel of a random colour goes in front of the first solid
// voxel the ray meets, 0.05 nearer; nothing is built when that point is outside the model
// or already solid. Bursting along the ray hides the voxels around the first solid one.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/math/Random.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "game/voxel/engine/ChunkBuildPool.h"
#include "game/voxel/engine/VoxelNames.h"
#include "game/voxel/engine/VoxelVolume.h"
#include "game/voxel/examples/TapToExplode.h"

namespace {

using namespace engine;
using blockbox::VoxelVolume;

class TapToExplodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Player::ResetWorld();
        PhysicsSystem::Install();
        Random::InitState(3);
        // 10 x 10 x 10 voxels of 0.1 at the origin; the back half (z >= 5) solid.
        volume = VoxelVolume::Create("Block");
        volume->gameObject()->tag = blockbox::VoxelNames::volumeTag;
        volume->XSize = volume->YSize = volume->ZSize = 10;
        volume->VoxelSize = 0.1f;
        volume->CollisionMode = 2;
        volume->Material = New<Material>(Shader::Find("VertexColor"));
        volume->AddFrame(0);
        for (int z = 5; z < 10; ++z) {
            for (int y = 0; y < 10; ++y) {
                for (int x = 0; x < 10; ++x) {
                    volume->SetVoxelAtArrayPosition(
                        x, y, z,
                        blockbox::Voxel(blockbox::VoxelState::Active, 128, Color32(9, 9, 9, 255)));
                }
            }
        }
        volume->CreateChunks();
        volume->GetCurrentFrame()->UpdateTransformCache();
        tap = GameObject::Create("Camera")->AddComponent<blockbox::TapToExplode>();
        Player::Step(0.02f);
    }
    void TearDown() override {
        blockbox::ChunkBuildPool::Shared().WaitAndDrain();
        Player::ResetWorld();
    }
    int ActiveAt(int x, int y, int z) const {
        return volume->GetVoxelAtArrayPosition(x, y, z)->IsActive() ? 1 : 0;
    }

    engine::Ref<VoxelVolume> volume;
    engine::Ref<blockbox::TapToExplode> tap;
};

TEST_F(TapToExplodeTest, BuildsInFrontOfTheFirstSolidVoxelOnlyWhereThereIsRoom) {
    const struct {
        const char* name;
        Vector3 origin;
        bool builds;
        int z;  // the built voxel's layer
    } cases[] = {
        {"from the front", Vector3(0.55f, 0.55f, -1.0f), true, 4},
        {"from inside the empty half", Vector3(0.55f, 0.55f, 0.3f), true, 4},
        // The walk starts in a solid voxel and the point behind it is outside the model.
        {"from a solid voxel on the back face", Vector3(0.55f, 0.55f, 0.99f), false, 0},
    };
    for (const auto& c : cases) {
        if (c.builds) {
            volume->SetVoxelStateAtArrayPosition(5, 5, 4, blockbox::VoxelState::Inactive);
        }
        Ray ray(c.origin, c.origin.z > 0.9f ? Vector3::back() : Vector3::forward());
        EXPECT_EQ(tap->BuildAlong(ray), c.builds) << c.name;
        if (c.builds) {
            EXPECT_EQ(ActiveAt(5, 5, c.z), 1) << c.name;
            EXPECT_EQ(ActiveAt(5, 5, c.z - 1), 0) << c.name;
        }
    }
}

TEST_F(TapToExplodeTest, BurstsTheVoxelsAroundTheFirstSolidOneOnTheRay) {
    ASSERT_TRUE(tap->ExplodeAlong(Ray(Vector3(0.55f, 0.55f, -1.0f), Vector3::forward())));
    // The first solid voxel is at z = 5; within radius 2 every voxel goes.
    for (int z = 5; z < 10; ++z) {
        EXPECT_EQ(ActiveAt(5, 5, z), 0) << z;
        EXPECT_EQ(ActiveAt(0, 9, z), 0) << z;
    }
    EXPECT_FALSE(tap->ExplodeAlong(Ray(Vector3(0.55f, 0.55f, -1.0f), Vector3::forward())))
        << "nothing left to hit";
}

}  // namespace
