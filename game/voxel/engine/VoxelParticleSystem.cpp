/*
 * Feeds voxels into an engine particle system as cubes of their own colour and size, and reverses
 * particles that are about to enter a solid voxel. Awake must run first, since it finds the
 * particle system and sizes the buffer that the collision pass uses. That pass copies the live
 * particles into the buffer, changes velocities there and writes them back once all tagged volumes
 * have been tested.
 */
#include "game/voxel/engine/VoxelParticleSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/NullReferenceException.h"
#include "game/voxel/engine/VoxelVolume.h"

namespace blockbox {

using namespace engine;

Ref<VoxelParticleSystem> VoxelParticleSystem::Instance;

void VoxelParticleSystem::Awake() {
    if (!Instance) {
        Instance = Ref<VoxelParticleSystem>(this);
    } else {
        Destroy(gameObject());
    }
    System = GetComponent<ParticleSystem>();
    if (!System) {
        throw NullReferenceException("the voxel particle system needs a particle system");
    }
    particles_.resize(static_cast<std::size_t>(std::max(System->maxParticles, 0)));
    // One emission per particle up to the maximum, so the buffers are grown once.
    for (int n = 0; n < System->maxParticles; ++n) {
        System->Emit(1);
    }
    // Removes the warm-up particles so that none of them is seen; only the grown buffers are
    // wanted.
    System->Clear();
}

void VoxelParticleSystem::Emit(const Voxel& voxel, const Vector3& worldPosition, float size,
                               const Vector3& velocity) {
    EmitParams params;
    params.position = worldPosition;
    params.velocity = velocity;
    params.startSize3D = Vector3(size, size, size);
    params.startLifetime = ParticleLifetime;
    params.startColor = voxel.Color;
    System->Emit(params, 1);
}

void VoxelParticleSystem::EmitBatch(const VoxelBatch& batch, const VelocityFunction& velocity) {
    const int n = static_cast<int>(batch.Count());
    if (n <= 0) {
        return;
    }
    // A negative maximum means 100. Zero gives step 0, which is raised to 1 below, so every record
    // is emitted.
    const int divisor = MaxBatchParticles >= 0 ? MaxBatchParticles : 100;
    // Integer division: 1000 records with a maximum of 100 give step 10 and 100 particles, while
    // 199 records give step 1 and all 199.
    int step = divisor == 0 ? 0 : n / divisor;
    if (step < 2) {
        step = 1;
    }
    const float size = batch.Owner->VoxelSize;
    for (int c = 0; c < n; c += step) {
        const BatchVoxel& record = (*batch.Voxels)[c];
        Emit(record.VoxelData, record.WorldPosition, size, velocity(record.WorldPosition));
    }
}

void VoxelParticleSystem::LateUpdate() {
    const int n = System->GetParticles(particles_);
    const bool anyFlag = CollidePositiveX || CollideNegativeX || CollidePositiveY ||
                         CollideNegativeY || CollidePositiveZ || CollideNegativeZ;
    if (n == 0 || !anyFlag) {
        return;
    }
    struct Probe {
        bool enabled;
        int axis;
        float sign;
    };
    const Probe probes[6] = {{CollideNegativeX, 0, -1}, {CollidePositiveX, 0, 1},
                             {CollideNegativeY, 1, -1}, {CollidePositiveY, 1, 1},
                             {CollideNegativeZ, 2, -1}, {CollidePositiveZ, 2, 1}};
    for (const Ref<GameObject>& tagged : GameObject::FindGameObjectsWithTag(CollisionTag)) {
        Ref<VoxelVolume> volume = tagged->GetComponent<VoxelVolume>();
        for (int k = 0; k < n; ++k) {
            Particle& particle = particles_[k];
            for (const Probe& probe : probes) {
                // A reference into the buffer, so a bounce is seen by the later probes and volumes
                // of this pass.
                float& component = particle.velocity[probe.axis];
                // Only a particle moving towards the probed side is tested; one at rest on the
                // axis or moving away is skipped.
                if (!probe.enabled || !(component * probe.sign > 0.0f)) {
                    continue;
                }
                Vector3 at = particle.position;
                // Looks one particle size ahead along the axis. Emit gives all three sizes the
                // same value, so x serves for each axis.
                at[probe.axis] += probe.sign * particle.startSize3D.x;
                const std::optional<Voxel> hit = volume->GetVoxelAtWorldPosition(at);
                if (hit && hit->IsActive()) {
                    // With Bounce 0.5, a speed of -4 becomes 2; the other two components stay as
                    // they are.
                    component = -(component * Bounce);
                }
            }
        }
    }
    System->SetParticles(particles_, n);
}

}  // namespace blockbox
