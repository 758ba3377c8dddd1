#pragma once
// Once its object is activated, hides the voxels of a volume's current frame in a sphere
// around itself that grows by one voxel size per interval, optionally sending them as
// particles towards its centre; deactivates itself at the end radius.
#include "game/voxel/engine/VoxelGrowingSphere.h"

namespace blockbox {

class VoxelDestructor : public VoxelGrowingSphere {
public:
    void Start() override;

    bool EmitParticles = false;

protected:
    void Step() override;
};

}  // namespace blockbox
