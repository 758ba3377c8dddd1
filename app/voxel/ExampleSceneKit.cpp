/*
 * Supplies the building blocks the voxel example scenes are put together from. Model creates a
 * tagged volume, sizes it, adds frame 0, paints it through Paint and makes its chunks; AddFrame
 * appends further painted frames, and Centred moves the pivot afterwards. The particle helpers
 * configure their objects while inactive and switch them on at the end. Nothing is kept between
 * calls, so callers hold on to what they need.
 */
#include "app/voxel/ExampleSceneKit.h"

#include "engine/render/Light.h"
#include "engine/render/Shader.h"
#include "game/voxel/engine/VoxelNames.h"

namespace blockbox {

using namespace engine;

Ref<Material> ExampleSceneKit::VoxelMaterial() {
    Ref<Material> material = New<Material>(Shader::Find("VertexColor"));
    material->SetColor(Color::white());
    return material;
}

Voxel ExampleSceneKit::Solid(Color32 colour) {
    return Voxel(VoxelState::Active, Voxel::defaultValue, colour);
}

Ref<VoxelVolume> ExampleSceneKit::Centred(Ref<VoxelVolume> volume, bool bottom) {
    // The pivot is half the size in voxels times the voxel size: a 12 x 7 x 20 model at 0.15 gets
    // (0.9, 0.525, 1.5), or y = 0 when bottom is set.
    volume->Pivot = Vector3(static_cast<float>(volume->XSize) * 0.5f,
                            bottom ? 0.0f : static_cast<float>(volume->YSize) * 0.5f,
                            static_cast<float>(volume->ZSize) * 0.5f) *
                    volume->VoxelSize;
    volume->UpdatePivot();
    volume->GetCurrentFrame()->UpdateTransformCache();
    return volume;
}

void ExampleSceneKit::Paint(VoxelFrame& frame, const Shade& shade) {
    for (int z = 0; z < frame.ZSize; ++z) {
        for (int y = 0; y < frame.YSize; ++y) {
            for (int x = 0; x < frame.XSize; ++x) {
                Color32 colour;
                // Where shade returns false the voxel is left as it was, so painting over a filled
                // frame adds or recolours but does not clear.
                if (shade(x, y, z, colour)) {
                    frame.SetVoxelAtArrayPosition(x, y, z, Solid(colour));
                }
            }
        }
    }
}

Ref<VoxelVolume> ExampleSceneKit::Model(const std::string& name, int x, int y, int z,
                                        float voxelSize, const Shade& shade) {
    Ref<VoxelVolume> volume = VoxelVolume::Create(name);
    // Models carry the volume tag from the start; callers that want another role overwrite it
    // after this returns.
    volume->gameObject()->tag = VoxelNames::volumeTag;
    volume->XSize = x;
    volume->YSize = y;
    volume->ZSize = z;
    volume->VoxelSize = voxelSize;
    volume->OcclusionStrength = 0.22f;
    volume->Material = VoxelMaterial();
    volume->AddFrame(0);
    // A null shade leaves the frame unpainted for the caller to fill; calling an empty
    // std::function would throw.
    if (shade) {
        Paint(*volume->GetCurrentFrame(), shade);
    }
    volume->CreateChunks();
    return volume;
}

void ExampleSceneKit::AddFrame(const Ref<VoxelVolume>& volume, const Shade& shade) {
    // The current count is the index just past the last frame, so the new frame is Frames.back()
    // in the lines below.
    volume->AddFrame(volume->FrameCount());
    Paint(*volume->Frames.back(), shade);
    volume->Frames.back()->CreateChunks();
    // The volume goes back to its first frame, whichever frame was added.
    volume->SetFrame(0);
}

Ref<VoxelParticleSystem> ExampleSceneKit::VoxelParticles(int maxParticles, float gravity,
                                                         float lifetime) {
    Ref<GameObject> object = GameObject::Create("VoxelParticles");
    // Kept inactive until all settings are in place, so that no component starts with its
    // defaults.
    object->SetActive(false);
    Ref<ParticleSystem> system = object->AddComponent<ParticleSystem>();
    system->playOnAwake = false;
    system->emission.enabled = false;
    system->maxParticles = maxParticles;
    system->gravityModifier = gravity;
    system->simulationSpace = ParticleSystemSimulationSpace::World;
    Ref<ParticleSystemRenderer> renderer = object->AddComponent<ParticleSystemRenderer>();
    renderer->renderMode = ParticleSystemRenderMode::Mesh;
    renderer->SetSharedMaterial(New<Material>(Shader::Find("VertexColor")));
    Ref<VoxelParticleSystem> particles = object->AddComponent<VoxelParticleSystem>();
    particles->ParticleLifetime = lifetime;
    particles->MaxBatchParticles = 400;
    particles->CollideNegativeY = true;
    particles->Bounce = 0.4f;
    object->SetActive(true);
    return particles;
}

Ref<ParticleSystem> ExampleSceneKit::Smoke(const std::string& name, Color colour, float size,
                                           float lifetime) {
    Ref<GameObject> object = GameObject::Create(name);
    object->SetActive(false);
    Ref<ParticleSystem> system = object->AddComponent<ParticleSystem>();
    system->playOnAwake = false;
    // With emission off the system makes no puffs by itself; a caller has to emit them.
    system->emission.enabled = false;
    system->maxParticles = 600;
    system->startColor = colour;
    system->startSize = size;
    system->startLifetime = lifetime;
    system->startSpeed = 1.5f;
    system->simulationSpace = ParticleSystemSimulationSpace::World;
    Ref<ParticleSystemRenderer> renderer = object->AddComponent<ParticleSystemRenderer>();
    renderer->renderMode = ParticleSystemRenderMode::Mesh;
    renderer->SetSharedMaterial(New<Material>(Shader::Find("VertexColor")));
    object->SetActive(true);
    return system;
}

void ExampleSceneKit::Sun(const Vector3& euler, float intensity) {
    Ref<GameObject> sun = GameObject::Create("Sun");
    Ref<Light> light = sun->AddComponent<Light>();
    light->intensity = intensity;
    sun->transform()->SetEulerAngles(euler);
}

}  // namespace blockbox
