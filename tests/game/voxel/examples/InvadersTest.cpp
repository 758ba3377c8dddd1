// The invaders example's rules: the grid turns and steps down at the side bounds (once
// per invader at the edge), the row colours, and the shot pool, which hands out only idle
// shots and drops a shot when all 50 are in flight.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/math/Random.h"
#include "game/voxel/engine/ChunkBuildPool.h"
#include "game/voxel/engine/VoxelCollisionDetector.h"
#include "game/voxel/engine/VoxelExploder.h"
#include "game/voxel/examples/Invader.h"
#include "game/voxel/examples/InvaderGrid.h"
#include "game/voxel/examples/InvaderPlayerShip.h"
#include "game/voxel/examples/InvaderProjectilePool.h"

namespace {

using namespace engine;
using blockbox::Invader;
using blockbox::InvaderGrid;
using blockbox::InvaderProjectile;
using blockbox::InvaderProjectilePool;

class InvadersTest : public ::testing::Test {
protected:
    void SetUp() override {
        Player::ResetWorld();
        Random::InitState(7);
    }
    void TearDown() override {
        blockbox::ChunkBuildPool::Shared().WaitAndDrain();
        Player::ResetWorld();
    }

    static Ref<InvaderProjectilePool> MakePool() {
        Ref<GameObject> object = GameObject::Create("Pool");
        object->SetActive(false);
        Ref<InvaderProjectilePool> pool = object->AddComponent<InvaderProjectilePool>();
        pool->projectilePrefab = New<Prefab>("Shot", [] {
            Ref<GameObject> shot = GameObject::Create("Shot");
            shot->AddComponent<blockbox::VoxelExploder>();
            shot->AddComponent<blockbox::VoxelCollisionDetector>();
            shot->AddComponent<InvaderProjectile>();
            return shot;
        });
        object->SetActive(true);
        Player::Step(0.01f);  // Start fills the pool
        return pool;
    }
    static int InFlight(const Ref<InvaderProjectilePool>& pool) {
        int n = 0;
        for (const auto& shot : pool->projectiles) {
            n += shot->gameObject()->activeSelf() ? 1 : 0;
        }
        return n;
    }
};

TEST_F(InvadersTest, RowColoursRunRedGreenBlueYellowMagentaCyanThenWhite) {
    const struct {
        int row;
        Color colour;
    } cases[] = {{0, Color(1, 0, 0, 1)}, {1, Color(0, 1, 0, 1)}, {2, Color(0, 0, 1, 1)},
                 {3, Color(1, 1, 0, 1)}, {4, Color(1, 0, 1, 1)}, {5, Color(0, 1, 1, 1)},
                 {6, Color(1, 1, 1, 1)}, {-1, Color(1, 1, 1, 1)}};
    for (const auto& c : cases) {
        EXPECT_EQ(InvaderGrid::RowColour(c.row), c.colour) << "row " << c.row;
    }
}

// Each invader at or beyond a bound calls Reverse: the grid turns away from that side and
// drops by 0.5 per call.
TEST_F(InvadersTest, InvadersAtTheBoundTurnTheGridAndStepItDown) {
    const struct {
        const char* name;
        float direction;
        std::vector<float> xs;  // invaders' x before the frame
        float expectDirection;
        float expectDrop;
    } cases[] = {
        {"inside", 1.0f, {0.0f, 9.0f}, 1.0f, 0.0f},
        {"one at the right bound", 1.0f, {9.9999f, 0.0f}, -1.0f, 0.5f},
        {"beyond the left bound", -1.0f, {-10.5f}, 1.0f, 0.5f},
        {"a column of six at the edge",
         1.0f,
         {10.05f, 10.05f, 10.05f, 10.05f, 10.05f, 10.05f},
         -1.0f,
         3.0f},
    };
    for (const auto& c : cases) {
        Player::ResetWorld();
        Ref<GameObject> gridObject = GameObject::Create("Grid");
        Ref<InvaderGrid> grid = gridObject->AddComponent<InvaderGrid>();
        grid->SetEnabled(false);  // no set-up of prefabs here
        grid->direction = c.direction;
        grid->speed = 1.0f;
        for (float x : c.xs) {
            Ref<GameObject> invader = GameObject::Create("Invader");
            invader->transform()->SetParent(gridObject->transform(), false);
            invader->transform()->SetPosition(Vector3(x, 0, 0));
            invader->AddComponent<Invader>()->grid = grid;
        }
        Player::Step(0.001f);
        EXPECT_EQ(grid->direction, c.expectDirection) << c.name;
        EXPECT_NEAR(gridObject->transform()->position().y, -c.expectDrop, 1e-4f) << c.name;
    }
}

TEST_F(InvadersTest, ThePoolHandsOutOnlyIdleShotsAndDropsTheShotWhenAllAreFlying) {
    Ref<InvaderProjectilePool> pool = MakePool();
    ASSERT_EQ(pool->projectiles.size(), 50u);
    EXPECT_EQ(InvaderProjectilePool::Instance, pool);
    Ref<GameObject> owner = GameObject::Create("Ship");
    Ref<Behaviour> ship = owner->AddComponent<blockbox::InvaderPlayerShip>();
    ship->SetEnabled(false);
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(pool->Spawn(ship, Vector3(static_cast<float>(i), 0, 0), Vector3::zero(), 10));
    }
    EXPECT_EQ(InFlight(pool), 50);
    // All in flight: the shot is lost and no flying shot is taken over.
    const Vector3 before = pool->projectiles[0]->transform()->position();
    EXPECT_FALSE(pool->Spawn(ship, Vector3(99, 0, 0), Vector3::zero(), 10));
    EXPECT_EQ(pool->projectiles[0]->transform()->position(), before);

    // Shots that land go back to the pool; the first idle one in list order is reused.
    const struct {
        std::vector<int> landed;
        int reused;
    } cases[] = {{{7}, 7}, {{30, 12}, 12}, {{49}, 49}};
    for (const auto& c : cases) {
        for (int i : c.landed) {
            pool->projectiles[static_cast<std::size_t>(i)]->gameObject()->SetActive(false);
        }
        ASSERT_TRUE(pool->Spawn(ship, Vector3(-5, 0, 0), Vector3::zero(), 10));
        EXPECT_EQ(pool->projectiles[static_cast<std::size_t>(c.reused)]->transform()->position(),
                  Vector3(-5, 0, 0));
        for (int i : c.landed) {
            if (i != c.reused) {
                EXPECT_FALSE(
                    pool->projectiles[static_cast<std::size_t>(i)]->gameObject()->activeSelf());
                pool->Spawn(ship, Vector3(-6, 0, 0), Vector3::zero(), 10);
            }
        }
        EXPECT_EQ(InFlight(pool), 50);
    }
}

// A shot moves on in the frame its lifetime runs out and is idle from then on.
TEST_F(InvadersTest, AShotWhoseLifetimeRunsOutReturnsToThePool) {
    Ref<InvaderProjectilePool> pool = MakePool();
    Ref<GameObject> owner = GameObject::Create("Invader");
    ASSERT_TRUE(
        pool->Spawn(owner->AddComponent<Invader>(), Vector3::zero(), Vector3(0, -0.1f, 0), 0.05f));
    Ref<InvaderProjectile> shot = pool->projectiles[0];
    owner->GetComponent<Invader>()->SetEnabled(false);
    Player::Step(0.03f);
    EXPECT_TRUE(shot->gameObject()->activeSelf());
    Player::Step(0.03f);
    EXPECT_FALSE(shot->gameObject()->activeSelf());
    EXPECT_NEAR(shot->transform()->position().y, -0.2f, 1e-5f);
    EXPECT_TRUE(pool->Spawn(owner->GetComponent<Invader>(), Vector3(1, 0, 0), Vector3::zero(), 1));
    EXPECT_EQ(shot->transform()->position(), Vector3(1, 0, 0));
}

}  // namespace
