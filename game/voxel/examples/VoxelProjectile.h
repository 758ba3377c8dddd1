#pragma once
// A pooled voxel shot: flies a fixed step per frame (not scaled by time) until its lifetime
// runs out; what its voxel detector touches goes to the subclass's OnHit.
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "game/voxel/engine/VoxelCollisionDetector.h"

namespace blockbox {

class VoxelProjectile : public engine::Behaviour {
public:
    virtual void Init(const engine::Ref<engine::Behaviour>& owner, const engine::Vector3& position,
                      const engine::Vector3& velocity, float lifetime);
    void Update() override;
    virtual void OnHit(const engine::Ref<VoxelVolume>& volume, const Voxel& voxel,
                       const engine::Vector3& point) = 0;

    engine::Ref<engine::Behaviour> owner;
    engine::Vector3 velocity;
    float lifetime = 0.0f;
    engine::Ref<VoxelCollisionDetector> detector;

protected:
    // Whether the shot turns to look along its flight each frame.
    bool facesFlight = false;
};

}  // namespace blockbox
