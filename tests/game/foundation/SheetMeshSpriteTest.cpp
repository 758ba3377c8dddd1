/*
 * Checks that sprite components lay a named sheet frame over a mesh by rewriting its texture
 * coordinates, and that frame animations keep their rate, stop and resume. The fixture registers
 * one small sheet, and the components find it by sheet and frame name. Tests fill in a component's
 * fields first, then step the world so that it prepares its mesh, and then read the coordinates
 * back. Time moves in fixed steps made by the tests, so the animation results do not depend on the
 * real clock.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/mesh/PrimitiveMeshes.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/foundation/SheetAnimationPlayer.h"
#include "game/foundation/SheetMeshSprite.h"
#include "game/foundation/SheetSkinnedSprite.h"
#include "game/foundation/SheetSpriteBehaviour.h"
#include "tests/game/foundation/SheetFixture.h"
#include "tests/support/TestSupport.h"

using namespace engine;
using blockbox::SheetAnimationPlayer;
using blockbox::SheetMeshSprite;
using blockbox::SheetSkinnedSprite;
using blockbox::SheetRegistry;
using blockbox::SheetSpriteBehaviour;
using blockbox::SpriteQuadMesh;

namespace {

// plain.png has uv (0.25, 0.5, 0.25, 0.25); turned.png is stored rotated with uv
// (0.25, 0.5, 0.125, 0.5); f1 to f3 are three cells with uv.x 0, 0.125 and 0.25.
constexpr const char* kMeshSheet = R"({"frames": {
  "plain.png": {"frame": {"x": 64, "y": 32, "w": 64, "h": 32}, "sourceSize": {"w": 64, "h": 32}},
  "turned.png": {"frame": {"x": 64, "y": 0, "w": 64, "h": 32}, "rotated": true, "sourceSize": {"w": 64, "h": 32}},
  "f1.png": {"frame": {"x": 0, "y": 96, "w": 32, "h": 32}, "sourceSize": {"w": 32, "h": 32}},
  "f2.png": {"frame": {"x": 32, "y": 96, "w": 32, "h": 32}, "sourceSize": {"w": 32, "h": 32}},
  "f3.png": {"frame": {"x": 64, "y": 96, "w": 32, "h": 32}, "sourceSize": {"w": 32, "h": 32}}},
  "meta": {"size": {"w": 256, "h": 128}, "scale": 1}})";
constexpr const char* kSheetName = "TestSheets/Mesh";

// Looks the mesh up at each call, because preparing a sprite can put another mesh into the filter.
std::vector<Vector2> Uv(const Ref<GameObject>& object) {
    return object->GetComponent<MeshFilter>()->sharedMesh()->uv();
}

void ExpectUv(const std::vector<Vector2>& actual, const std::vector<Vector2>& expected) {
    // A size mismatch ends this helper at once, so the loop cannot index past the shorter list;
    // the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-6f) << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-6f) << i;
    }
}

class SheetMeshSpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        Player::ResetWorld();
        RenderSystem::Install();
        PhysicsSystem::Install();
        // This list is static and outlives a test. A mesh left in it would count as already
        // changed, and a sharing sprite would then leave its coordinates alone.
        SpriteQuadMesh::changedMeshes.clear();
    }
    void TearDown() override { Player::ResetWorld(); }

    // The mesh is still the plain quad when this returns. The frame appears with the next step, so
    // a test can still change fields such as shareMesh.
    Ref<GameObject> Quad(const char* frame) {
        Ref<GameObject> quad = GameObject::CreatePrimitive(PrimitiveType::Quad);
        Ref<SheetMeshSprite> sprite = quad->AddComponent<SheetMeshSprite>();
        sprite->sheetName = kSheetName;
        sprite->frameName = frame;
        return quad;
    }
    // Steps until `seconds` have passed (in small steps, so waits end on time).
    static void Run(float seconds) {
        // Adding 0.5 rounds to the nearest whole step: 0.15 s gives 6 steps even if the float
        // quotient falls just short of 6.
        for (int i = 0; i < static_cast<int>(seconds / 0.025f + 0.5f); ++i) {
            Player::Step(0.025f);
        }
    }

    // A player of f1, f2 and f3 at 10 frames a second.
    Ref<SheetAnimationPlayer> ThreeFramePlayer(bool loop) {
        // Returns the player unstarted. It is given frame objects rather than names, and the
        // lookup finds f1.png under f1, without its extension.
        Ref<SheetAnimationPlayer> player = SheetAnimationPlayer::Create();
        auto frames = SheetRegistry::GetSheet(kSheetName);
        for (const char* name : {"f1", "f2", "f3"}) {
            player->AddFrame(frames->FrameByName(name));
        }
        player->fps = 10;
        player->loop = loop;
        return player;
    }
    // A quad cycling through f1, f2 and f3 at 10 frames a second, started.
    Ref<SheetSpriteBehaviour> ThreeFrameCycle(bool loop) {
        Ref<GameObject> quad = GameObject::CreatePrimitive(PrimitiveType::Quad);
        Ref<SheetSpriteBehaviour> cycle = quad->AddComponent<SheetSpriteBehaviour>();
        cycle->sheetName = kSheetName;
        cycle->frameNames = {"f1", "f2", "f3"};
        cycle->fps = 10.0f;
        cycle->loop = loop;
        // This step starts the cycle without a call to Play(), and it already uses up 0.025 s of
        // the first frame.
        Player::Step(0.025f);
        return cycle;
    }

    // As a member, the sheet is registered before SetUp and removed after TearDown, so the world
    // is reset while the sheet still exists.
    sheettest::RegisteredSheet sheet{kSheetName, kMeshSheet};
    testsupport::LogCapture log;
};

}  // namespace

// The engine's quad has coordinates (0,0), (1,0), (0,1), (1,1).
TEST_F(SheetMeshSpriteTest, AQuadShowsItsFrame) {
    // For plain.png, x is 64/256 = 0.25 and the bottom edge is 1 - (32 + 32)/128 = 0.5, as the
    // atlas counts y from the top. The rotated frame takes up 32 x 64 pixels, or 0.125 x 0.5, and
    // the quad's x axis runs down the atlas: corner (0,0) maps to (0.25, 1) and (1,0) to (0.25,
    // 0.5).
    const struct {
        const char* frame;
        std::vector<Vector2> uv;
        bool rotated;
    } cases[] = {
        {"plain", {{0.25f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.75f}, {0.5f, 0.75f}}, false},
        {"turned.png", {{0.25f, 1.0f}, {0.25f, 0.5f}, {0.375f, 1.0f}, {0.375f, 0.5f}}, true},
        {"nothing", {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, false},  // the whole texture
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        Ref<GameObject> quad = Quad(c.frame);
        Player::Step(0.02f);
        ExpectUv(Uv(quad), c.uv);
        EXPECT_EQ(quad->GetComponent<SheetMeshSprite>()->rotatedUv, c.rotated);
    }
}

TEST_F(SheetMeshSpriteTest, PreparingTwiceLeavesOneCopyNamedOnce) {
    Ref<GameObject> quad = Quad("plain");
    // Taken before the first step, which replaces the filter's mesh with the sprite's own copy.
    Ref<Mesh> original = quad->GetComponent<MeshFilter>()->sharedMesh();
    Player::Step(0.02f);
    Ref<SheetMeshSprite> sprite = quad->GetComponent<SheetMeshSprite>();
    Ref<Mesh> first = quad->GetComponent<MeshFilter>()->sharedMesh();
    // The second copy is made from sourceMesh and not from the first copy; otherwise the name
    // would gain a second "(s)" and the frame would be applied to coordinates already changed.
    sprite->PrepareMesh();
    Ref<Mesh> second = quad->GetComponent<MeshFilter>()->sharedMesh();
    // The test still holds this reference, yet it tests false because the mesh behind it has been
    // destroyed.
    EXPECT_FALSE(first) << "the earlier copy is destroyed";
    EXPECT_EQ(second->name, "Quad (s)");
    EXPECT_EQ(sprite->sourceMesh, original);
    SCOPED_TRACE("the source is untouched");
    ExpectUv(original->uv(), {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
}

TEST_F(SheetMeshSpriteTest, SharedModeChangesTheMeshOnceAndRestoresIt) {
    Ref<GameObject> a = Quad("plain");
    Ref<GameObject> b = Quad("turned");
    Ref<Mesh> shared = a->GetComponent<MeshFilter>()->sharedMesh();
    // Each primitive is given the same mesh explicitly, so both sprites compete for one set of
    // coordinates. They name different frames, which makes it visible whose change was kept.
    b->GetComponent<MeshFilter>()->SetSharedMesh(shared);
    a->GetComponent<SheetMeshSprite>()->shareMesh = true;
    b->GetComponent<SheetMeshSprite>()->shareMesh = true;
    Player::Step(0.02f);
    EXPECT_EQ(a->GetComponent<MeshFilter>()->sharedMesh(), shared);
    SCOPED_TRACE("the first change stands, the second changes nothing");
    ExpectUv(shared->uv(), {{0.25f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.75f}, {0.5f, 0.75f}});
    // Removing the sprite that made the change restores the coordinates and takes the mesh off the
    // list, although the second sprite still uses that mesh.
    DestroyImmediate(a->GetComponent<SheetMeshSprite>());
    ExpectUv(shared->uv(), {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    EXPECT_TRUE(SpriteQuadMesh::changedMeshes.empty());
}

TEST_F(SheetMeshSpriteTest, SpriteBehaviourCyclesItsFramesAtItsRate) {
    Ref<SheetSpriteBehaviour> cycle = ThreeFrameCycle(true);
    Ref<GameObject> quad = cycle->gameObject();
    cycle->Play();  // playing already: no second cycle
    // With the starting step this makes 0.075 s, inside the first frame's 0.1 s. Samples taken 0.1
    // s apart then stay clear of the frame changes, and six of them cover two rounds.
    Run(0.05f);
    std::vector<float> shown;
    for (int i = 0; i < 6; ++i) {
        // The first corner's x is enough to name the cell: 0/256, 32/256 or 64/256.
        shown.push_back(Uv(quad)[0].x);
        Run(0.1f);
    }
    const std::vector<float> expected = {0.0f, 0.125f, 0.25f, 0.0f, 0.125f, 0.25f};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(shown[i], expected[i], 1e-6f) << i;
    }
}

TEST_F(SheetMeshSpriteTest, WithoutLoopingTheSpriteBehaviourStopsOnItsLastFrame) {
    Ref<SheetSpriteBehaviour> cycle = ThreeFrameCycle(false);
    Ref<GameObject> quad = cycle->gameObject();
    // With the starting step 0.275 s have passed, so the third frame is showing but its 0.1 s is
    // not over. The behaviour has already stopped by then, unlike the player below, which lets its
    // last frame run out.
    Run(0.25f);
    EXPECT_NEAR(Uv(quad)[0].x, 0.25f, 1e-6f);
    EXPECT_FALSE(cycle->IsPlaying());
    Run(0.5f);
    EXPECT_NEAR(Uv(quad)[0].x, 0.25f, 1e-6f) << "the last frame stays";
}

TEST_F(SheetMeshSpriteTest, PlayerShowsEachFrameForItsTimeAndLoops) {
    Ref<SheetAnimationPlayer> player = ThreeFramePlayer(true);
    EXPECT_EQ(player->frameCount, 3);
    player->Play();
    player->Play();  // no second routine
    Run(0.05f);
    std::vector<int> shown;
    for (int i = 0; i < 7; ++i) {
        shown.push_back(player->frameIndex);
        Run(0.1f);
    }
    // frameIndex counts from 1. A second routine started by the repeated Play() would advance it
    // too fast and break this sequence.
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 1, 2, 3, 1}));
    EXPECT_FLOAT_EQ(player->Width(), 32.0f);
}

TEST_F(SheetMeshSpriteTest, PlayerWithoutLoopingStopsOnItsLastFrame) {
    Ref<SheetAnimationPlayer> player = ThreeFramePlayer(false);
    player->scale = 0.5f;
    player->position = Vector2(300, 200);
    player->Play();
    Run(0.25f);
    EXPECT_EQ(player->frameIndex, 3);
    EXPECT_TRUE(player->IsPlaying()) << "the last frame has its full time";
    // This brings the total to 0.35 s, past the 0.3 s that three frames take. The index stays at 3
    // instead of going back to the start.
    Run(0.1f);
    EXPECT_EQ(player->frameIndex, 3);
    EXPECT_FALSE(player->IsPlaying());
    const Rect at = player->DrawPosition();
    EXPECT_EQ(at.x, 300.0f);
    // The 32 pixel frame at scale 0.5 is 16 wide; the position itself is not scaled.
    EXPECT_EQ(at.width, 16.0f);
    player->Stop();  // stopped already: nothing happens
    EXPECT_FALSE(player->IsPlaying());
}

// Deactivation ends the routines; the animation must be able to run again after it.
TEST_F(SheetMeshSpriteTest, AReactivatedPlayerPlaysAgain) {
    Ref<SheetAnimationPlayer> player = ThreeFramePlayer(true);
    player->Play();
    Run(0.15f);
    player->gameObject()->SetActive(false);
    Run(0.3f);
    player->gameObject()->SetActive(true);
    // Playing resumes on activation alone, with no new call to Play().
    EXPECT_TRUE(player->IsPlaying());
    const int before = player->frameIndex;
    // 0.1 s is one frame's time, so the index must move on. A wait of 0.3 s would come round to
    // the same frame and prove nothing.
    Run(0.1f);
    EXPECT_NE(player->frameIndex, before) << "it goes on";
    player->gameObject()->SetActive(false);
    player->gameObject()->SetActive(true);
    // Stop() right after a reactivation must leave the player in a state from which Play() can
    // start it again.
    player->Stop();
    player->Play();
    EXPECT_TRUE(player->IsPlaying());
}

TEST_F(SheetMeshSpriteTest, AReactivatedSpriteBehaviourPlaysAgain) {
    Ref<SheetSpriteBehaviour> cycle = ThreeFrameCycle(true);
    Ref<GameObject> quad = cycle->gameObject();
    // No time passes between the two calls, so the cycle has to survive the switch itself; the
    // change of cell after 0.1 s then proves that it really runs.
    quad->SetActive(false);
    quad->SetActive(true);
    EXPECT_TRUE(cycle->IsPlaying());
    const float before = Uv(quad)[0].x;
    Run(0.1f);
    EXPECT_NE(Uv(quad)[0].x, before);
}

TEST_F(SheetMeshSpriteTest, ASkinnedSpriteShowsItsFrameOnACopyOfTheSkinnedMesh) {
    Ref<GameObject> object = GameObject::Create("Skinned");
    Ref<SkinnedMeshRenderer> renderer = object->AddComponent<SkinnedMeshRenderer>();
    Ref<Mesh> source = PrimitiveMeshes::Create(PrimitiveType::Quad);
    // The mesh belongs to the renderer here and there is no MeshFilter, so the coordinates are
    // read from the renderer and not through Uv().
    renderer->SetSharedMesh(source);
    Ref<SheetSkinnedSprite> sprite = object->AddComponent<SheetSkinnedSprite>();
    sprite->sheetName = kSheetName;
    sprite->frameName = "plain";
    Player::Step(0.02f);
    // Stops the test if the renderer still has the source mesh, because the two checks below
    // expect different coordinates from two separate meshes.
    ASSERT_NE(renderer->sharedMesh(), source);
    ExpectUv(renderer->sharedMesh()->uv(),
             {{0.25f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.75f}, {0.5f, 0.75f}});
    ExpectUv(source->uv(), {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
}
