#pragma once
// Takes every voxel of a volume's current frame away at start and, once its object is
// activated, puts them back in a sphere around itself that grows by one voxel size per
// interval, deactivating itself at the end radius.
#include <vector>

#include "game/voxel/engine/VoxelGrowingSphere.h"

namespace blockbox {

class VoxelConstructor : public VoxelGrowingSphere {
public:
    void Start() override;

protected:
    void Step() override;

private:
    std::vector<Voxel> storedVoxels_;
};

}  // namespace blockbox
