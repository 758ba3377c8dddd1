#pragma once
// Groups volumes placed as children of one object, each named with the index suffix
// "(i,j,k)", into a three-dimensional array of parts, and can lay the parts out next to
// each other around a common pivot.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "game/voxel/engine/VoxelVolume.h"

namespace blockbox {

class VoxelMultiPartVolume : public engine::Behaviour {
public:
    // The name suffix of part (i, j, k).
    static std::string PartSuffix(int i, int j, int k);

    void Awake() override;

    void FindParts();
    // Puts the parts side by side along each axis, starting at -Pivot in world space.
    void RepositionParts();
    // Pivot at half the assembled extents, then RepositionParts.
    void CentrePivot();

    engine::Ref<VoxelVolume> PartAt(int i, int j, int k) const;

    int XParts = 0;
    int YParts = 0;
    int ZParts = 0;
    // Kept for the scene data; nothing reads it.
    float PartVoxelSize = 0.1f;
    engine::Vector3 Pivot;
    bool partsFound = false;

private:
    // The longest sum of part extents along the axis, over the rows of parts on it.
    float LongestRun(int axis) const;

    std::vector<engine::Ref<VoxelVolume>> parts_;
};

}  // namespace blockbox
