/*
 * Checks the path of a voxel chunk's mesh from an edit or a direct request, through worker
 * threads, to the mesh that is rendered. An edit queues its chunk, Player::Step hands the queue to
 * the shared pool, and WaitAndDrain waits for the workers and takes in their results. GenerateMesh
 * requests a build directly, and with true as its last argument builds at once. A chunk's
 * BuildState is 0 when no build is under way for it, which is how the tests tell a finished chunk
 * from a busy one.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/voxel/engine/ChunkBuildPool.h"
#include "game/voxel/engine/VoxelChunk.h"
#include "tests/game/voxel/engine/VoxelTestScene.h"

using namespace blockbox;
using namespace engine;
using voxeltest::MakeVolume;
using voxeltest::Solid;

namespace {

class ChunkBuildTest : public voxeltest::SceneTest {};

// A chunk without a mesh counts as 0 vertices. A lone cube counts 24, four for each of its six
// faces.
int RenderedVertices(const Ref<VoxelChunk>& chunk) {
    auto mesh = chunk->GetComponent<engine::MeshFilter>()->sharedMesh();
    return mesh ? mesh->vertexCount() : 0;
}

}  // namespace

TEST_F(ChunkBuildTest, QueuedEditsAreBuiltByWorkersAndUploadedByTheFrameLoop) {
    auto volume = MakeVolume();
    auto frame = volume->GetCurrentFrame();
    frame->SetVoxelAtArrayPosition(3, 3, 3, Solid());
    Player::Step(0.02f);  // the frame hands its queue to the pool
    Ref<VoxelChunk> chunk = frame->ChunkAt(0, 0, 0);
    // The flag is cleared when the chunk is handed over, so it does not tell whether the mesh is
    // done; BuildState does.
    EXPECT_FALSE(chunk->Queued);
    ChunkBuildPool::Shared().WaitAndDrain();
    EXPECT_EQ(chunk->BuildState(), 0);
    EXPECT_EQ(RenderedVertices(chunk), 24);
}

TEST_F(ChunkBuildTest, TheNewestRequestWinsAndTheFinishedBuildIsDiscarded) {
    auto volume = MakeVolume(16, 16, 16);
    auto frame = volume->GetCurrentFrame();
    Ref<VoxelChunk> chunk = frame->ChunkAt(0, 0, 0);
    const ChunkBuildArgs args = volume->ChunkArgs(0, 0, 0, 16, 16, 16);
    // Cubes at indices 0, 2 and 4 do not touch, so no face is hidden and the vertex count tells
    // which request was built: 24, 48 or 72.
    auto withVoxels = [](int count) {
        std::vector<Voxel> voxels(16 * 16 * 16);
        for (int n = 0; n < count; ++n) {
            voxels[2 * n] = Solid();  // apart along x
        }
        return voxels;
    };
    chunk->GenerateMesh(withVoxels(1), args, 15, 15, 15, 0, 0, false);
    EXPECT_NE(chunk->BuildState(), 0);
    chunk->GenerateMesh(withVoxels(2), args, 15, 15, 15, 0, 0, false);
    // One request can wait behind the running build, so this one replaces the request for two
    // cubes, which is never built.
    chunk->GenerateMesh(withVoxels(3), args, 15, 15, 15, 0, 0, false);
    EXPECT_TRUE(chunk->requestPending);

    ChunkBuildPool::Shared().WaitAndDrain();  // the first build comes back and is dropped
    EXPECT_FALSE(chunk->requestPending);
    // Dropping the first result starts the waiting request, so the chunk is busy again while
    // nothing has been uploaded yet.
    EXPECT_NE(chunk->BuildState(), 0);
    EXPECT_EQ(RenderedVertices(chunk), 0);
    ChunkBuildPool::Shared().WaitAndDrain();
    EXPECT_EQ(chunk->BuildState(), 0);
    EXPECT_EQ(RenderedVertices(chunk), 3 * 24);
}

// The worker's cube would give 24 vertices and the immediate build gives none, so a count of 0
// after the drain shows that the late result did not overwrite the newer one.
TEST_F(ChunkBuildTest, AnImmediateBuildReplacesOneUnderWay) {
    auto volume = MakeVolume(16, 16, 16);
    auto frame = volume->GetCurrentFrame();
    Ref<VoxelChunk> chunk = frame->ChunkAt(0, 0, 0);
    const ChunkBuildArgs args = volume->ChunkArgs(0, 0, 0, 16, 16, 16);
    std::vector<Voxel> one(16 * 16 * 16), none(16 * 16 * 16);
    one[0] = Solid();
    chunk->GenerateMesh(one, args, 15, 15, 15, 0, 0, false);
    chunk->GenerateMesh(none, args, 15, 15, 15, 0, 0, true);
    ChunkBuildPool::Shared().WaitAndDrain();
    EXPECT_EQ(RenderedVertices(chunk), 0);
    EXPECT_EQ(chunk->BuildState(), 0);
}

// The slab fills x and z from 2 to 5 in layer y = 1. Voxels are 0.1 wide, so its top lies at 0.2,
// and the ray at x = 0.35 and z = 0.45 comes down on voxel (3, 1, 4).
TEST_F(ChunkBuildTest, RaysHitVoxelModelsOnTheirChunkTriangles) {
    engine::PhysicsSystem::Install();
    auto volume = MakeVolume(16, 16, 16);
    auto frame = volume->GetCurrentFrame();
    for (int x = 2; x < 6; ++x) {
        for (int z = 2; z < 6; ++z) {
            frame->SetVoxelAtArrayPosition(x, 1, z, Solid());
        }
    }
    volume->SetCollisionMode(2);
    Player::Step(0.02f);  // the collider takes the render mesh
    engine::RaycastHit hit;
    ASSERT_TRUE(
        engine::Physics::Raycast(Vector3(0.35f, 5.0f, 0.45f), Vector3(0, -1, 0), hit, 10.0f));
    EXPECT_NEAR(hit.point.y, 0.2f, 1e-4f);
    Ref<VoxelChunk> chunk = frame->ChunkAt(0, 0, 0);
    const auto& data = chunk->data;
    ASSERT_GE(hit.triangleIndex, 0);
    // The hit's triangle number has to work as an index into the chunk's own data, three indices
    // per triangle. The loop then checks that all three corners lie on the slab's top.
    ASSERT_LT(hit.triangleIndex * 3 + 2, static_cast<int>(data.indices.size()));
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(data.vertices[data.indices[hit.triangleIndex * 3 + k]].y, 0.2f, 1e-5f);
    }
}

// Edits, rebuild requests and the destruction of chunks (recreated) and whole models while
// workers build; run under ThreadSanitizer with -DBLOCKBOX_TSAN=ON.
TEST_F(ChunkBuildTest, ConcurrentEditsRebuildsAndDestructionStayConsistent) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coordinate(0, 31);
    auto volume = MakeVolume();
    for (int round = 0; round < 60; ++round) {
        // The frame is fetched again in each round because the model may have been replaced in the
        // one before.
        auto frame = volume->GetCurrentFrame();
        for (int edit = 0; edit < 40; ++edit) {
            const bool add = random() % 3 != 0;
            frame->SetVoxelAtArrayPosition(coordinate(random), coordinate(random),
                                           coordinate(random), add ? Solid() : Voxel());
        }
        frame->MarkAllChunksForUpdate();
        Player::Step(0.02f);
        // Nothing waits for the workers after the step, so chunks can be destroyed while their
        // builds are still running. In round 38 both conditions hold, and the new chunks are
        // followed at once by a new model.
        if (round % 7 == 3) {
            frame->CreateChunks();  // every chunk object destroyed and made anew
        }
        if (round % 11 == 5) {
            auto next = MakeVolume();
            // The voxels are taken over before the old model is destroyed, since the frame belongs
            // to it. Assigning them directly bypasses SetVoxelAtArrayPosition, so all chunks are
            // marked for update below.
            next->GetCurrentFrame()->Voxels = frame->Voxels;
            engine::DestroyImmediate(volume->gameObject());
            volume = next;
            volume->GetCurrentFrame()->MarkAllChunksForUpdate();
        }
    }
    Player::Step(0.02f);
    auto frame = volume->GetCurrentFrame();
    auto busy = [&] {
        for (int n = 0; n < 8; ++n) {
            // The bits of n select one of the 2 x 2 x 2 chunks: n = 6 gives (0, 1, 1).
            if (frame->ChunkAt(n & 1, (n >> 1) & 1, n >> 2)->BuildState() != 0) {
                return true;
            }
        }
        return false;
    };
    // One drain may not be enough, because taking in an outdated result can start the request that
    // was waiting behind it.
    do {
        ChunkBuildPool::Shared().WaitAndDrain();
    } while (busy());
    // What the workers left on every chunk equals a build on the main thread.
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) {
            for (int k = 0; k < 2; ++k) {
                Ref<VoxelChunk> chunk = frame->ChunkAt(i, j, k);
                // The uploaded count is read before BuildMeshData fills the chunk's data again
                // from the current voxels.
                const int uploaded = RenderedVertices(chunk);
                chunk->BuildMeshData(frame->Voxels, volume->ChunkArgs(i, j, k, 32, 32, 32), 31, 31,
                                     31, 0);
                EXPECT_EQ(uploaded, static_cast<int>(chunk->data.vertices.size()));
            }
        }
    }
}
