/*
 * Runs the voxel animator, collision detector, destructor, constructor, exploder and random
 * deformer inside a simulated scene and checks what each leaves behind in the voxel volumes. Most
 * tests build a volume, attach a component and set its public fields before advancing time with
 * Player::Step; the exploder is called directly instead. Results are read back from the volume, as
 * the frame on show or as a count of active voxels. The expected numbers rest on voxels 0.1 wide,
 * so voxel n of an unmoved volume has its centre at n * 0.1 + 0.05.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Random.h"
#include "engine/render/ParticleSystem.h"
#include "game/voxel/engine/VoxelCollisionDetector.h"
#include "game/voxel/engine/VoxelConstructor.h"
#include "game/voxel/engine/VoxelDestructor.h"
#include "game/voxel/engine/VoxelExploder.h"
#include "game/voxel/engine/VoxelFrameAnimator.h"
#include "game/voxel/engine/VoxelRandomDeformer.h"
#include "tests/game/voxel/engine/VoxelTestScene.h"

using namespace blockbox;
using namespace engine;
using voxeltest::MakeVolume;
using voxeltest::Solid;

namespace {

class EffectsTest : public voxeltest::SceneTest {
protected:
    // A volume of `frames` frames with an animator that starts on the first frame step.
    Ref<VoxelFrameAnimator> Animator(int frames, bool loop, bool pingPong,
                                     bool randomStart = false) {
        auto volume = MakeVolume(4, 4, 4, 4);
        // Counts from 1 because the new volume already holds frame 0; Animator(4, ...) therefore
        // adds three frames.
        for (int n = 1; n < frames; ++n) {
            volume->AddFrame(n);
        }
        volume->SetFrame(0);
        // The object stays inactive while the component is added and its options are set, so the
        // animator first runs with the final values of Loop, PingPong and RandomStart.
        volume->gameObject()->SetActive(false);
        auto animator = volume->gameObject()->AddComponent<VoxelFrameAnimator>();
        animator->Loop = loop;
        animator->PingPong = pingPong;
        animator->RandomStart = randomStart;
        volume->gameObject()->SetActive(true);
        return animator;
    }
    // The frame shown after each of `steps` intervals.
    static std::vector<int> Shown(const Ref<VoxelFrameAnimator>& animator, int steps) {
        std::vector<int> shown;
        Ref<VoxelVolume> volume = animator->GetComponent<VoxelVolume>();
        Player::Step(0.01f);  // Start
        // Ends early once the animator stops, so the list closes with the frame shown by the step
        // that stopped it. A one-shot run therefore returns fewer entries than the steps asked
        // for.
        for (int n = 0; n < steps && animator->IsPlaying; ++n) {
            Player::Step(0.11f);
            shown.push_back(volume->CurrentFrame);
        }
        return shown;
    }
    static int ActiveCount(const Ref<VoxelVolume>& volume) {
        int count = 0;
        for (const Voxel& voxel : volume->GetCurrentFrame()->Voxels) {
            count += voxel.IsActive() ? 1 : 0;
        }
        return count;
    }
};

}  // namespace

TEST_F(EffectsTest, FrameAnimatorsLoopPingPongAndStop) {
    EXPECT_EQ(Shown(Animator(4, true, false), 6), (std::vector<int>{1, 2, 3, 0, 1, 2}));
    // A looping ping-pong shows the last frame twice where it turns (3, 3) but frame 0 only once.
    EXPECT_EQ(Shown(Animator(4, true, true), 12),
              (std::vector<int>{1, 2, 3, 3, 2, 1, 0, 1, 2, 3, 3, 2}));
    // Kept in a variable because IsPlaying is read after the run. The third step both ends play
    // and returns to frame 0, so ten requested steps give three entries.
    auto once = Animator(3, false, false);
    EXPECT_EQ(Shown(once, 10), (std::vector<int>{1, 2, 0}));
    EXPECT_FALSE(once->IsPlaying);
    // Without Loop, ping-pong makes no backward pass: after frame 3 it goes straight to 0 and
    // stops.
    EXPECT_EQ(Shown(Animator(4, false, true), 10), (std::vector<int>{1, 2, 3, 0}));
}

TEST_F(EffectsTest, ARandomStartOverTwoFramesIsAlwaysTheFirst) {
    for (int seed = 0; seed < 20; ++seed) {
        // Seeded before the animator exists, so any draw made on activation or in the first step
        // depends on this seed. If both frames were equally likely, twenty seeds would all give 0
        // only about once in a million runs.
        Random::InitState(seed);
        auto animator = Animator(2, true, false, true);
        Player::Step(0.01f);
        EXPECT_EQ(animator->CurrentFrame, 0);
    }
}

TEST_F(EffectsTest, DetectorsRaiseOneEventPerTouchedVolume) {
    std::vector<Ref<VoxelVolume>> volumes;
    // Two solid cubes side by side: four voxels of 0.1 make the first span x from 0 to 0.4 and the
    // second from 0.4 to 0.8.
    for (float x : {0.0f, 0.4f}) {
        auto volume = MakeVolume(4, 4, 4, 4);
        volume->gameObject()->tag = VoxelNames::volumeTag;
        volume->transform()->SetPosition(Vector3(x, 0, 0));
        volume->GetCurrentFrame()->GenerateBasic(FrameFill::Solid);
        // Called after the move, so the frame's cached transform matches the new position before
        // the detector looks at it.
        volume->GetCurrentFrame()->UpdateTransformCache();
        volumes.push_back(volume);
    }
    auto detector = GameObject::Create("Probe")->AddComponent<VoxelCollisionDetector>();
    detector->transform()->SetPosition(Vector3(0.35f, 0.2f, 0.2f));
    // From the probe at x = 0.35 the points fall at 0.35, 0.37 and 0.45. The first two lie in the
    // same volume, so three touching points must give two events.
    detector->TestPoints = {Vector3(0, 0, 0), Vector3(0.02f, 0, 0), Vector3(0.1f, 0, 0)};
    std::vector<Ref<VoxelVolume>> hits;
    detector->ClearCollisionHandlers();
    detector->Subscribe([&](Ref<VoxelVolume> volume, Voxel voxel, Vector3) {
        EXPECT_TRUE(voxel.IsActive());
        hits.push_back(volume);
    });
    Player::Step(0.02f);
    // Fatal on a mismatch, because the next lines index both entries.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0], volumes[0]);
    EXPECT_EQ(hits[1], volumes[1]);
}

TEST_F(EffectsTest, ADestructorFromRadiusZeroFirstTakesTheVoxelsWithinOneVoxel) {
    auto volume = MakeVolume(8, 8, 8);
    volume->GetCurrentFrame()->GenerateBasic(FrameFill::Solid);
    auto object = GameObject::Create("Breaker");
    // Just off voxel (4, 4, 4)'s centre towards +x: only it and (5, 4, 4) lie within 0.1.
    object->transform()->SetPosition(Vector3(0.46f, 0.45f, 0.45f));
    auto destructor = object->AddComponent<VoxelDestructor>();
    destructor->Volume = volume;
    // Far larger than one voxel, so a count of two after the first step shows that growth begins
    // at zero and not at the end radius.
    destructor->EndRadius = 1.0f;
    Player::Step(0.01f);  // Start switches the object off
    EXPECT_FALSE(object->activeSelf());
    object->SetActive(true);
    Player::Step(0.1f);
    // Distances from (0.46, 0.45, 0.45): voxel (4, 4, 4) 0.01, (5, 4, 4) 0.09, (3, 4, 4) 0.11, and
    // the neighbours along y and z just over 0.1. Two of the 512 voxels go.
    EXPECT_EQ(ActiveCount(volume), 8 * 8 * 8 - 2);
    EXPECT_FALSE(volume->GetVoxelAtArrayPosition(4, 4, 4)->IsActive());
    EXPECT_FALSE(volume->GetVoxelAtArrayPosition(5, 4, 4)->IsActive());
    EXPECT_TRUE(volume->GetVoxelAtArrayPosition(3, 4, 4)->IsActive());
}

TEST_F(EffectsTest, AConstructorTakesTheModelAwayAndBuildsItBackOutward) {
    auto volume = MakeVolume(8, 8, 8);
    volume->GetCurrentFrame()->GenerateBasic(FrameFill::Solid);
    auto object = GameObject::Create("Builder");
    object->transform()->SetPosition(Vector3(0.46f, 0.45f, 0.45f));
    auto constructor = object->AddComponent<VoxelConstructor>();
    constructor->Volume = volume;
    // Must reach past the farthest voxel centre, that of (0, 0, 0) at about 0.70, or the model
    // would not be whole at the end.
    constructor->EndRadius = 2.0f;
    Player::Step(0.01f);
    EXPECT_EQ(ActiveCount(volume), 0);
    object->SetActive(true);
    Player::Step(0.1f);
    EXPECT_EQ(ActiveCount(volume), 2);
    // The constructor switches its object off when it is done. The limit of 20 turns a build that
    // never ends into a failed check instead of a hang.
    for (int n = 0; n < 20 && object->activeSelf(); ++n) {
        Player::Step(0.1f);
    }
    EXPECT_FALSE(object->activeSelf());
    EXPECT_EQ(ActiveCount(volume), 8 * 8 * 8);
}

// The sphere follows the volume's rotation, not the component's.
TEST_F(EffectsTest, TheBuildSphereFollowsTheVolumesRotation) {
    auto volume = MakeVolume(8, 8, 8);
    volume->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    volume->GetCurrentFrame()->GenerateBasic(FrameFill::Solid);
    auto object = GameObject::Create("Breaker");
    // The two rotations are half a turn apart. Read through the object's own rotation, the 0.01
    // offset would point towards voxel (0, 1, 1) instead of (2, 1, 1), and the checks below would
    // fail.
    object->transform()->SetRotation(Quaternion::Euler(0, -90, 0));
    // Just off voxel (1, 1, 1)'s centre along the volume's own x axis.
    const Vector3 centre = volume->GetCurrentFrame()->GetVoxelWorldPosition(1, 1, 1) +
                           volume->transform()->rotation() * Vector3(0.01f, 0, 0);
    object->transform()->SetPosition(centre);
    auto destructor = object->AddComponent<VoxelDestructor>();
    destructor->Volume = volume;
    destructor->EndRadius = 1.0f;
    Player::Step(0.01f);
    object->SetActive(true);
    Player::Step(0.1f);
    EXPECT_FALSE(volume->GetVoxelAtArrayPosition(1, 1, 1)->IsActive());
    EXPECT_FALSE(volume->GetVoxelAtArrayPosition(2, 1, 1)->IsActive());
    EXPECT_EQ(ActiveCount(volume), 8 * 8 * 8 - 2);
}

TEST_F(EffectsTest, AnExploderInsideTheGridButBeyondItsRadiusStillExplodesIt) {
    auto volume = MakeVolume(8, 8, 8);
    volume->GetCurrentFrame()->GenerateBasic(FrameFill::Solid);
    auto far = MakeVolume(8, 8, 8);
    // A second solid volume well out of reach, to show that the explosion leaves distant volumes
    // whole.
    far->transform()->SetPosition(Vector3(5, 0, 0));
    far->GetCurrentFrame()->GenerateBasic(FrameFill::Solid);
    far->GetCurrentFrame()->UpdateTransformCache();
    auto exploder = GameObject::Create("Bang")->AddComponent<VoxelExploder>();
    exploder->transform()->SetPosition(Vector3(-0.09f, 0.55f, 0.55f));  // 0.09 from the hitbox
    exploder->ExplosionRadius = 0.06f;
    exploder->ExplodeAtSelf();
    const int left = ActiveCount(volume);
    EXPECT_LT(left, 8 * 8 * 8);
    for (int y = 0; y < 8; ++y) {
        for (int z = 0; z < 8; ++z) {
            // Starts at 1 because only the layer x = 0, the one facing the exploder, may lose
            // voxels.
            for (int x = 1; x < 8; ++x) {
                EXPECT_TRUE(volume->GetVoxelAtArrayPosition(x, y, z)->IsActive());
            }
        }
    }
    EXPECT_EQ(ActiveCount(far), 8 * 8 * 8);
}

TEST_F(EffectsTest, ARandomDeformerInABoxNeverWritesAtItsMaximum) {
    auto volume = MakeVolume(8, 8, 8);
    volume->gameObject()->SetActive(false);
    auto deformer = volume->gameObject()->AddComponent<VoxelRandomDeformer>();
    deformer->UseBox = true;
    deformer->AddVoxels = true;
    // The maximum corner is exclusive: 1 and 2 are allowed on each axis, which makes 2 * 2 * 2 = 8
    // cells.
    deformer->Box = VoxelBox(1, 1, 1, 3, 3, 3);
    deformer->NumVoxels = 50;
    deformer->Interval = 0.0f;
    volume->gameObject()->SetActive(true);
    for (int n = 0; n < 10; ++n) {
        Player::Step(0.02f);
    }
    int written = 0;
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 8; ++y) {
            for (int z = 0; z < 8; ++z) {
                const bool active = volume->GetVoxelAtArrayPosition(x, y, z)->IsActive();
                const bool inside = x >= 1 && x < 3 && y >= 1 && y < 3 && z >= 1 && z < 3;
                EXPECT_TRUE(!active || inside) << x << y << z;
                written += active ? 1 : 0;
            }
        }
    }
    // Together with the check in the loop this means every cell of the box was filled and nothing
    // outside it, so the box is neither overrun nor cut short.
    EXPECT_EQ(written, 8);
}
