// Emitting, simulating and drawing particles.
#include "RenderFixture.h"
#include "SceneHelpers.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"

using namespace engine;
using namespace rendertest;

namespace {

Ref<ParticleSystem> MakeSystem(bool playOnAwake = false) {
    auto object = GameObject::Create("Sparks");
    auto system = object->AddComponent<ParticleSystem>();  // plays on awake by default
    if (!playOnAwake) {
        // Leaves the system halted and empty, so a test counts only the particles it emits itself.
        system->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    }
    // A fixed seed makes random choices repeat from run to run.
    system->useAutoRandomSeed = false;
    system->randomSeed = 7;
    return system;
}

}  // namespace

class ParticleSystemTest : public RenderTest {};

TEST_F(ParticleSystemTest, EmitMakesParticlesUpToTheMaximum) {
    auto system = MakeSystem();
    // MakeSystem adds no renderer, so it has to come along with the particle system.
    EXPECT_TRUE(system->GetComponent<ParticleSystemRenderer>());
    system->maxParticles = 5;
    system->Emit(3);
    EXPECT_EQ(system->particleCount(), 3);
    // Three are alive, so only two of the ten fit under the maximum of 5.
    system->Emit(10);
    EXPECT_EQ(system->particleCount(), 5);
    system->Clear();
    EXPECT_EQ(system->particleCount(), 0);
}

TEST_F(ParticleSystemTest, EmitParamsOverrideTheStartValues) {
    auto system = MakeSystem();
    system->startColor = Color::red();
    system->startSize = 0.2f;
    EmitParams params;
    params.position = Vector3(1, 2, 3);
    params.velocity = Vector3(0, 0, 0);
    params.startSize3D = Vector3(1, 2, 3);
    params.startLifetime = 0.5f;
    params.startColor = Color32(0, 0, 255, 128);
    system->Emit(params, 2);
    std::vector<Particle> particles;
    ASSERT_EQ(system->GetParticles(particles), 2);
    EXPECT_TRUE(particles[0].position == Vector3(1, 2, 3));
    EXPECT_TRUE(particles[0].startSize3D == Vector3(1, 2, 3));
    EXPECT_FLOAT_EQ(particles[0].remainingLifetime, 0.5f);
    EXPECT_EQ(particles[1].startColor, Color32(0, 0, 255, 128));

    // Unset values come from the system.
    system->Emit(EmitParams{}, 1);
    // Index 2 is the new particle only if the call refills the vector from the start, in emission
    // order.
    system->GetParticles(particles);
    EXPECT_EQ(particles[2].startColor, Color32(255, 0, 0, 255));
    EXPECT_FLOAT_EQ(particles[2].startSize(), 0.2f);
}

TEST_F(ParticleSystemTest, ParticlesMoveFallAndDie) {
    auto system = MakeSystem();
    system->gravityModifier = 1.0f;
    system->simulationSpace = ParticleSystemSimulationSpace::World;
    EmitParams params;
    params.position = Vector3::zero();
    params.velocity = Vector3(2, 0, 0);
    params.startLifetime = 1.0f;
    system->Emit(params, 1);
    system->Advance(0.5f);
    std::vector<Particle> particles;
    ASSERT_EQ(system->GetParticles(particles), 1);
    EXPECT_NEAR(particles[0].position.x, 1.0f, 1e-4f);
    // One step of 0.5 that updates velocity first falls 4.905 * 0.5 = 2.45. The exact fall, 1.23,
    // or two steps of 0.25, 1.84, would miss this bound.
    EXPECT_LT(particles[0].position.y, -2.0f);  // pulled down by gravity
    EXPECT_NEAR(particles[0].velocity.y, -9.81f * 0.5f, 1e-3f);
    system->Advance(0.6f);
    EXPECT_EQ(system->particleCount(), 0);
}

TEST_F(ParticleSystemTest, SetParticlesReplacesThemAndRateEmitsWhilePlaying) {
    auto system = MakeSystem();
    // The count of 3 below rests on a default-built Particle being alive.
    std::vector<Particle> particles(4);
    particles[3].remainingLifetime = 0.0f;  // already dead
    system->SetParticles(particles, 4);
    EXPECT_EQ(system->particleCount(), 3);
    system->Clear();

    system->emission.rateOverTime = 20.0f;
    // Outlasts the whole second of stepping, so no particle dies and the count shows emission
    // alone.
    system->startLifetime = 10.0f;
    system->Play();
    EXPECT_TRUE(system->isPlaying());
    for (int i = 0; i < 30; ++i) {
        Step();  // half a second at 60 frames per second
    }
    // 20 per second for 0.5 seconds is 10; one either way allows for rounding in the summed frame
    // times.
    EXPECT_NEAR(system->particleCount(), 10, 1);
    system->emission.enabled = false;
    for (int i = 0; i < 30; ++i) {
        Step();
    }
    EXPECT_NEAR(system->particleCount(), 10, 1);
    system->Stop();
    EXPECT_FALSE(system->isEmitting());
    // The particles still have about 9 seconds to live, so they are cleared before the system is
    // expected to be stopped.
    system->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(system->isStopped());
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsAndANonLoopingSystemEnds) {
    auto system = MakeSystem(true);
    system->loop = false;
    system->duration = 0.2f;
    system->startLifetime = 0.1f;
    system->emission.rateOverTime = 100.0f;
    EXPECT_TRUE(system->isPlaying());
    // Emission ends at 0.2 seconds and the last particle dies near 0.3, about 18 steps; the limit
    // of 30 keeps a system that never ends from hanging the test.
    for (int i = 0; i < 30 && !system->isStopped(); ++i) {
        Step();
    }
    EXPECT_TRUE(system->isStopped());
}

TEST_F(ParticleSystemTest, BillboardsAndCubesAreDrawnWhereTheParticlesAre) {
    // 120 pixels cover 4 units, 30 per unit: the particles land at (50, 60) and (110, 90), each 15
    // pixels wide.
    auto camera = MakeOrthoCamera(2.0f);
    auto system = MakeSystem();
    EmitParams params;
    params.velocity = Vector3::zero();
    params.startSize = 0.5f;
    params.startColor = Color32(255, 255, 0, 255);
    params.position = Vector3(-1, 0, 0);
    system->Emit(params, 1);
    params.position = Vector3(1, 1, 0);
    system->Emit(params, 1);
    auto image = RenderAndCapture();
    for (Vector3 at : {Vector3(-1, 0, 0), Vector3(1, 1, 0)}) {
        const Vector3 p = camera->WorldToScreenPoint(at);
        EXPECT_LE(ChannelDistance(PixelAt(image, int(p.x), int(p.y)), Color32(255, 255, 0, 255)),
                  2);
    }
    // The world origin, between the two particles, shows the camera's black.
    EXPECT_EQ(PixelAt(image, 80, 60), Color32(0, 0, 0, 255));

    auto renderer = system->GetComponent<ParticleSystemRenderer>();
    // No step runs in between, so the same two particles are drawn again in the new mode.
    renderer->renderMode = ParticleSystemRenderMode::Mesh;
    auto cubes = New<Material>(Shader::Find("VertexColor"));
    renderer->SetSharedMaterial(cubes);
    {
        // The test places no light, so white ambient has to bring out the particle colour; the
        // braces restore the old ambient after the capture.
        FlatAmbientScope fullAmbient(Color::white());
        image = RenderAndCapture();
    }
    const Vector3 p = camera->WorldToScreenPoint(Vector3(1, 1, 0));
    EXPECT_LE(ChannelDistance(PixelAt(image, int(p.x), int(p.y)), Color32(255, 255, 0, 255)), 2);
}
