#pragma once
// Tests a few points around its object against the active voxels of tagged volumes each
// frame, and raises Collided once per volume for the first point that hits.
#include <mutex>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "game/voxel/engine/VoxelVolume.h"

namespace blockbox {

using VoxelCollisionHandler = std::function<void(engine::Ref<VoxelVolume> volume, Voxel voxel,
                                                 engine::Vector3 worldPosition)>;

class VoxelCollisionDetector : public engine::Behaviour {
public:
    VoxelCollisionDetector() = default;
    VoxelCollisionDetector(const VoxelCollisionDetector& other);

    void Update() override;

    // Safe from any thread; returns an id for Unsubscribe.
    std::uint64_t Subscribe(VoxelCollisionHandler handler);
    void Unsubscribe(std::uint64_t id);
    void ClearCollisionHandlers();
    bool HasSubscribers() const;

    // The first volume tagged for look-ups with an active voxel at the position.
    static bool FindActiveVoxelAt(const engine::Vector3& worldPosition,
                                  engine::Ref<VoxelVolume>& volume, Voxel& voxel);

    // Offsets from the object's position, along the world axes.
    std::vector<engine::Vector3> TestPoints{engine::Vector3::zero()};

private:
    mutable std::mutex handlersMutex_;
    engine::Action<engine::Ref<VoxelVolume>, Voxel, engine::Vector3> collided_;
};

}  // namespace blockbox
