/*
 * Exercises a volume as a whole: its defaults, its list of frames, rotation, explosions, layouts
 * of several parts, and the particles its voxels turn into. Voxels taken by an explosion or burst
 * are collected in a batch, and a particle system emits from a batch and tests its particles
 * against the volume's voxels. The particle system has to exist before a burst, which is not
 * handed one but finds it.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "game/voxel/engine/VoxelChunk.h"
#include "game/voxel/engine/VoxelMultiPartVolume.h"
#include "game/voxel/engine/VoxelParticleSystem.h"
#include "tests/game/voxel/engine/VoxelTestScene.h"

using namespace blockbox;
using namespace engine;
using voxeltest::MakeVolume;
using voxeltest::Solid;

namespace {

class VoxelVolumeTest : public voxeltest::SceneTest {
protected:
    // The object is switched off while its components are added, so the settings are in place
    // before it is switched on. With emission and playOnAwake off, the system holds only particles
    // the tests cause.
    static Ref<VoxelParticleSystem> MakeParticles(int maxParticles = 40000) {
        Ref<GameObject> object = GameObject::Create("VoxelParticles");
        object->SetActive(false);
        auto system = object->AddComponent<engine::ParticleSystem>();
        system->maxParticles = maxParticles;
        system->playOnAwake = false;
        system->emission.enabled = false;
        auto particles = object->AddComponent<VoxelParticleSystem>();
        object->SetActive(true);
        return particles;
    }
};

// Hidden voxels do not count, so a burst that hides the voxels brings this to zero while their
// data stays in the frame.
int ActiveCount(const Ref<VoxelFrame>& frame) {
    int count = 0;
    for (const Voxel& voxel : frame->Voxels) {
        count += voxel.IsActive() ? 1 : 0;
    }
    return count;
}

}  // namespace

TEST_F(VoxelVolumeTest, ANewVolumeHasTheDefaultSettings) {
    auto volume = VoxelVolume::Create("Model");
    EXPECT_EQ(volume->XChunkSize, 16);
    EXPECT_EQ(volume->XSize, 32);
    EXPECT_EQ(volume->ZSize, 32);
    EXPECT_FLOAT_EQ(volume->VoxelSize, 0.1f);
    EXPECT_FLOAT_EQ(volume->OcclusionStrength, 0.2f);
    EXPECT_EQ(volume->ShadowCastingMode, 1);
    EXPECT_TRUE(volume->ReceiveShadows);
    EXPECT_EQ(volume->CollisionMode, 0);
    ASSERT_EQ(volume->Palette.size(), 25u);
    EXPECT_EQ(volume->Palette[24], Color(0, 0, 0, 0));
    EXPECT_EQ(volume->FrameCount(), 0);
    EXPECT_TRUE(volume->Hitbox);
}

TEST_F(VoxelVolumeTest, AFloorFillsTheBottomLayerInTheFirstPaletteColour) {
    auto volume = VoxelVolume::Create("Model");
    // The colour must be in the palette before filling, as the fill writes it into the voxels.
    volume->Palette[0] = Color(1, 0, 0, 1);
    volume->GenerateBasic(FrameFill::Floor);
    ASSERT_EQ(volume->FrameCount(), 1);
    auto frame = volume->GetCurrentFrame();
    EXPECT_EQ(ActiveCount(frame), 32 * 32);
    EXPECT_EQ(*frame->GetVoxelAtArrayPosition(7, 0, 9),
              Voxel(VoxelState::Active, 128, Color32(255, 0, 0, 255)));
    // Empty voxels above the floor also hold value 128, so the state, not the value, tells them
    // apart.
    EXPECT_EQ(frame->GetVoxelAtArrayPosition(7, 1, 9)->Value, 128);
    EXPECT_FALSE(frame->GetVoxelAtArrayPosition(7, 1, 9)->IsActive());
    EXPECT_EQ(volume->Hitbox->size(), Vector3(3.2f, 3.2f, 3.2f));
}

TEST_F(VoxelVolumeTest, FramesAreAddedSteppedAndReordered) {
    auto volume = MakeVolume(16, 16, 16);
    volume->SetVoxelAtArrayPosition(1, 1, 1, Solid());
    volume->AddFrame(1);
    EXPECT_EQ(volume->CurrentFrame, 1);
    // The new frame becomes current and carries over the voxel set in the frame before it.
    EXPECT_TRUE(volume->GetCurrentFrame()->GetVoxelAtArrayPosition(1, 1, 1)->IsActive());
    EXPECT_EQ(volume->Frames[0]->gameObject()->name, "Frame 1");
    EXPECT_EQ(volume->Frames[1]->gameObject()->name, "Frame 2");
    EXPECT_FALSE(volume->Frames[0]->gameObject()->activeSelf());
    volume->AddFrame(2);
    // Stepping wraps: from the last frame, 2, forward to 0 and then back to 2.
    volume->NextFrame();
    EXPECT_EQ(volume->CurrentFrame, 0);
    volume->PreviousFrame();
    EXPECT_EQ(volume->CurrentFrame, 2);
    volume->SetFrame(1);
    Ref<VoxelFrame> moved = volume->GetCurrentFrame();
    volume->MoveFrameLeft();
    EXPECT_EQ(volume->CurrentFrame, 0);
    EXPECT_EQ(volume->Frames[0], moved);
    volume->DeleteFrame();
    volume->DeleteFrame();
    volume->DeleteFrame();  // the last frame stays
    EXPECT_EQ(volume->FrameCount(), 1);
    volume->NextFrame();
    EXPECT_EQ(volume->CurrentFrame, 0);
}

TEST_F(VoxelVolumeTest, RotatingZTurnsEveryFrameAndRemakesItsChunks) {
    auto volume = MakeVolume(32, 16, 8);
    volume->SetVoxelAtArrayPosition(31, 0, 0, Solid());
    volume->AddFrame(1);
    // The x and y sizes swap. The voxel's old y = 0 becomes x, and its old x = 31, the last,
    // becomes y = 0.
    volume->RotateZ();
    EXPECT_EQ(volume->XSize, 16);
    EXPECT_EQ(volume->YSize, 32);
    EXPECT_EQ(volume->ZSize, 8);
    for (const Ref<VoxelFrame>& frame : volume->Frames) {
        EXPECT_EQ(frame->XSize, 16);
        EXPECT_TRUE(frame->GetVoxelAtArrayPosition(0, 0, 0)->IsActive());  // (31,0,0) -> (0,0,0)
        // 16 x 32 x 8 voxels need 1 x 2 x 1 chunks of 16.
        EXPECT_EQ(frame->ChunkCountX() * frame->ChunkCountY() * frame->ChunkCountZ(), 2);
    }
}

TEST_F(VoxelVolumeTest, ExplodeTakesTheVoxelsPassingTheValueTestWithinTheRadius) {
    struct Case {
        VoxelValueTest test;
        float radius;
    };
    const Vector3 centre(0.85f, 0.85f, 0.85f);  // the centre of voxel (8, 8, 8)
    // The solid fill gives each voxel value 128, so Greater than 128 takes none and GreaterOrEqual
    // tests the radius alone; radius 0 leaves just the voxel holding the centre.
    for (const Case& c :
         {Case{VoxelValueTest::Greater, 0.25f}, Case{VoxelValueTest::GreaterOrEqual, 0.25f},
          Case{VoxelValueTest::GreaterOrEqual, 0.0f}}) {
        Player::ResetWorld();
        auto volume = MakeVolume(16, 16, 16);
        auto frame = volume->GetCurrentFrame();
        frame->GenerateBasic(FrameFill::Solid);
        auto batch = volume->Explode(128, static_cast<int>(c.test), centre, c.radius);
        // What left the frame must equal what the batch holds, whichever case runs.
        EXPECT_EQ(ActiveCount(frame), static_cast<int>(16 * 16 * 16 - batch->Count()));
        if (c.test == VoxelValueTest::Greater) {
            EXPECT_EQ(batch->Count(), 0u);  // every voxel has value 128
            continue;
        }
        if (c.radius == 0.0f) {
            ASSERT_EQ(batch->Count(), 1u);
            EXPECT_EQ((*batch->Voxels)[0].ArrayPosition, VoxelPoint(8, 8, 8));
            continue;
        }
        // Voxels whose centre is well inside are taken; none whose box lies outside.
        for (int x = 4; x < 13; ++x) {
            for (int y = 4; y < 13; ++y) {
                for (int z = 4; z < 13; ++z) {
                    const float d =
                        Vector3::Distance(frame->GetVoxelWorldPosition(x, y, z), centre);
                    const bool active = frame->GetVoxelAtArrayPosition(x, y, z)->IsActive();
                    // 0.0867 is just over half the diagonal of a 0.1 cube, 0.05 * sqrt(3) =
                    // 0.0866, so beyond 0.25 + 0.0867 no part of the voxel's box reaches the
                    // sphere. Between the two distances either result is accepted.
                    if (d <= 0.15f) {
                        EXPECT_FALSE(active);
                    } else if (d > 0.25f + 0.0867f) {
                        EXPECT_TRUE(active);
                    }
                }
            }
        }
        batch->Release();
    }
    // With an unknown test number even equal values do not pass.
    EXPECT_FALSE(VoxelVolume::CompareValue(1, 1, 7));
}

TEST_F(VoxelVolumeTest, BurstingSendsEveryVoxelOffAndUnhideBringsTheModelBack) {
    auto particles = MakeParticles();
    auto volume = MakeVolume(8, 8, 8);
    volume->Material->SetColor(Color::white());
    auto frame = volume->GetCurrentFrame();
    const Color32 colour(30, 60, 90, 255);
    for (int x = 0; x < 8; ++x) {
        for (int z = 0; z < 8; ++z) {
            frame->SetVoxelAtArrayPosition(x, 2, z, Solid(colour));
        }
    }
    volume->BurstToParticles(true, 1.0f);
    // The voxels are hidden, not erased: their colour is still there, which lets UnhideAll restore
    // them.
    EXPECT_EQ(ActiveCount(frame), 0);
    EXPECT_EQ(frame->GetVoxelAtArrayPosition(3, 2, 3)->Color, colour);
    const auto& emitted = particles->System->particles();
    ASSERT_EQ(emitted.size(), 64u);
    for (const engine::Particle& particle : emitted) {
        EXPECT_LE(particle.velocity.magnitude(), 2.0f + 1e-4f);
        // A dot product of zero or more means the particle does not head towards the origin; the
        // small margin absorbs rounding.
        EXPECT_GE(Vector3::Dot(particle.velocity, particle.position),
                  -1e-4f);  // away from the origin
        EXPECT_EQ(particle.startColor, colour);
        EXPECT_FLOAT_EQ(particle.startSize3D.x, 0.1f);
    }
    EXPECT_EQ(volume->Batch->Count(), 0u);
    volume->UnhideAll();
    EXPECT_EQ(ActiveCount(frame), 64);
}

TEST_F(VoxelVolumeTest, PartsAreFoundByTheirSuffixAndLaidOutAroundTheirPivot) {
    Ref<GameObject> root = GameObject::Create("Parts");
    for (int i = 0; i < 3; ++i) {
        auto part = VoxelVolume::Create("Part " + VoxelMultiPartVolume::PartSuffix(i, 0, 0));
        part->XSize = 32;
        part->YSize = 16;
        part->ZSize = 8;
        part->transform()->SetParent(root->transform(), false);
    }
    // The counts are set while the root is off, so they are in place when it is switched on and
    // the parts are looked up.
    root->SetActive(false);
    auto parts = root->AddComponent<VoxelMultiPartVolume>();
    parts->XParts = 2;
    parts->YParts = parts->ZParts = 1;
    root->SetActive(true);
    ASSERT_TRUE(parts->PartAt(0, 0, 0));
    ASSERT_TRUE(parts->PartAt(1, 0, 0));
    parts->CentrePivot();
    // Half of the whole extent: x is 2 * 32 * 0.1 / 2 = 3.2, y 1.6 / 2 and z 0.8 / 2. Part 0 then
    // sits at 0 - 3.2 and part 1 at 3.2 - 3.2 = 0.
    EXPECT_EQ(parts->Pivot, Vector3(3.2f, 0.8f, 0.4f));
    EXPECT_FLOAT_EQ(parts->PartAt(0, 0, 0)->transform()->position().x, -3.2f);
    EXPECT_NEAR(parts->PartAt(1, 0, 0)->transform()->position().x, 0.0f, 1e-5f);
}

TEST_F(VoxelVolumeTest, BatchesAreThinnedToAboutTheCap) {
    struct Case {
        int voxels;
        int cap;
        int emitted;
        int step;
    };
    auto particles = MakeParticles();
    auto volume = MakeVolume(8, 8, 8);
    // The step is voxels / cap in whole numbers and at least 1: 1000 / 100 takes one in 10, while
    // 150 / 100 gives 1 and lets all 150 through, over the cap. A cap of 0 turns thinning off, and
    // -5 behaves like 100.
    for (const Case& c : {Case{1000, 100, 100, 10}, Case{150, 100, 150, 1}, Case{1000, -5, 100, 10},
                          Case{1000, 0, 1000, 1}, Case{1, 100, 1, 1}}) {
        particles->System->Clear();
        particles->MaxBatchParticles = c.cap;
        VoxelBatch batch(volume);
        for (int n = 0; n < c.voxels; ++n) {
            batch.Add(Solid(), n, 0, 0, Vector3(static_cast<float>(n), 0, 0));
        }
        particles->EmitBatch(batch, [](const Vector3&) { return Vector3(0, 1, 0); });
        const auto& emitted = particles->System->particles();
        ASSERT_EQ(static_cast<int>(emitted.size()), c.emitted) << c.voxels << " / " << c.cap;
        // The last particle comes from record (emitted - 1) * step, so 99 * 10 = 990 in the first
        // case.
        EXPECT_FLOAT_EQ(emitted.back().position.x, static_cast<float>((c.emitted - 1) * c.step));
        EXPECT_FLOAT_EQ(emitted.back().startSize3D.y, 0.1f);
    }
}

TEST_F(VoxelVolumeTest, ParticlesBounceOffActiveVoxelsOnly) {
    auto particles = MakeParticles(10);
    auto volume = MakeVolume(8, 8, 8);
    volume->gameObject()->tag = VoxelNames::volumeTag;
    volume->SetVoxelAtArrayPosition(2, 2, 2, Solid());
    volume->SetVoxelAtArrayPosition(2, 4, 2, Voxel(VoxelState::Hidden, 0, Color32()));
    particles->CollideNegativeX = particles->CollidePositiveX = true;
    // Clearing first makes particles()[0] the one just emitted, and LateUpdate is called by hand
    // to run the collision once. From x = 0.35 one size to the side is 0.25, index 2; the bounce
    // turns -2 into 1, reversed and halved.
    auto velocityAfter = [&](const Vector3& position, bool collide) {
        particles->System->Clear();
        particles->CollideNegativeX = particles->CollidePositiveX = collide;
        particles->Emit(Solid(), position, 0.1f, Vector3(-2, 0, 0));
        particles->LateUpdate();
        return particles->System->particles()[0].velocity;
    };
    // One particle size to the -x side lies in voxel (2, 2, 2).
    EXPECT_EQ(velocityAfter(Vector3(0.35f, 0.25f, 0.25f), true), Vector3(1, 0, 0));
    EXPECT_EQ(velocityAfter(Vector3(0.35f, 0.25f, 0.25f), false), Vector3(-2, 0, 0));
    // At y = 0.45 the neighbour is the Hidden voxel (2, 4, 2), which does not stop particles.
    EXPECT_EQ(velocityAfter(Vector3(0.35f, 0.45f, 0.25f), true), Vector3(-2, 0, 0));
}
