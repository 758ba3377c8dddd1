#pragma once
// What the voxel example scenes build from: tagged voxel models painted by a function,
// prefabs of them, the scene's voxel particles, a puff-of-smoke particle system and a sun.
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "game/voxel/engine/VoxelParticleSystem.h"
#include "game/voxel/engine/VoxelVolume.h"

namespace blockbox {

class ExampleSceneKit {
public:
    // Returns whether (x, y, z) is solid and, if so, its colour.
    using Shade = std::function<bool(int x, int y, int z, engine::Color32& colour)>;

    ExampleSceneKit() = delete;

    static engine::Ref<engine::Material> VoxelMaterial();
    // A tagged model of one frame painted by `shade`, chunks made.
    static engine::Ref<VoxelVolume> Model(const std::string& name, int x, int y, int z,
                                          float voxelSize, const Shade& shade);
    // Adds a frame to a model and paints it.
    static void AddFrame(const engine::Ref<VoxelVolume>& volume, const Shade& shade);
    static void Paint(VoxelFrame& frame, const Shade& shade);
    static Voxel Solid(engine::Color32 colour);
    // Puts the model's pivot at its centre (or at the centre of its bottom).
    static engine::Ref<VoxelVolume> Centred(engine::Ref<VoxelVolume> volume, bool bottom = false);

    static engine::Ref<VoxelParticleSystem> VoxelParticles(int maxParticles, float gravity,
                                                           float lifetime);
    // Soft round puffs, emitted by count.
    static engine::Ref<engine::ParticleSystem> Smoke(const std::string& name, engine::Color colour,
                                                     float size, float lifetime);
    static void Sun(const engine::Vector3& euler, float intensity);
};

}  // namespace blockbox
