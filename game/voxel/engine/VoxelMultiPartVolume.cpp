/*
 * Collects the child volumes whose names carry an index triple into a flat array and lays them out
 * by their own voxel extents. The array is filled when the object awakes, or by the first layout
 * or centring call if that comes earlier. Layout and measuring both read it through the
 * bounds-checked PartAt, so an empty slot takes up no room. Centring has to measure before it lays
 * out, because the layout starts from the pivot.
 */
#include "game/voxel/engine/VoxelMultiPartVolume.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/voxel/engine/VoxelNames.h"

namespace blockbox {

using namespace engine;

std::string VoxelMultiPartVolume::PartSuffix(int i, int j, int k) {
    return VoxelNames::IndexTriple(VoxelNames::partOpen, VoxelNames::partSeparator,
                                   VoxelNames::partClose, i, j, k);
}

void VoxelMultiPartVolume::Awake() {
    FindParts();
}

Ref<VoxelVolume> VoxelMultiPartVolume::PartAt(int i, int j, int k) const {
    if (!partsFound || i < 0 || j < 0 || k < 0 || i >= XParts || j >= YParts || k >= ZParts) {
        return {};
    }
    // The i index runs fastest: with XParts 2 and YParts 3, part (1,2,1) is at 1 + 2 * (2 + 3 * 1)
    // = 11. The counts must still be those FindParts sized the array with.
    return parts_[i + XParts * (j + YParts * k)];
}

void VoxelMultiPartVolume::FindParts() {
    // Drops the parts of an earlier search; a negative count is taken as zero and gives an empty
    // array.
    parts_.assign(
        static_cast<std::size_t>(std::max(XParts, 0)) * std::max(YParts, 0) * std::max(ZParts, 0),
        Ref<VoxelVolume>());
    partsFound = true;
    for (Transform* child : transform()->children()) {
        Ref<VoxelVolume> volume = child->gameObjectPtr()->GetComponent<VoxelVolume>();
        const std::string& name = child->gameObjectPtr()->name;
        const std::size_t open = name.find('(');
        if (!volume || open == std::string::npos) {
            continue;  // not a part: no volume or no index suffix
        }
        // The text from the first parenthesis to the end must match exactly: "Wall(0,1,0)" is a
        // part, "Wall (a)(0,1,0)" is not. Of two children with the same suffix, the later one
        // stays.
        const std::string suffix = name.substr(open);
        for (int i = 0; i < XParts; ++i) {
            for (int j = 0; j < YParts; ++j) {
                for (int k = 0; k < ZParts; ++k) {
                    if (suffix == PartSuffix(i, j, k)) {
                        parts_[i + XParts * (j + YParts * k)] = volume;
                    }
                }
            }
        }
    }
}

void VoxelMultiPartVolume::RepositionParts() {
    if (!partsFound) {
        FindParts();
    }
    Vector3 p = -Pivot;
    for (int i = 0; i < XParts; ++i) {
        for (int j = 0; j < YParts; ++j) {
            for (int k = 0; k < ZParts; ++k) {
                if (Ref<VoxelVolume> part = PartAt(i, j, k)) {
                    part->transform()->SetPosition(p);
                    p.z += part->VoxelSize * part->ZSize;
                }
            }
            // The k = 0 part alone sets the step to the next row; if it is missing, p.y does not
            // advance.
            if (Ref<VoxelVolume> part = PartAt(i, j, 0)) {
                p.y += part->VoxelSize * part->YSize;
            }
            p.z = -Pivot.z;
        }
        if (Ref<VoxelVolume> part = PartAt(i, 0, 0)) {
            p.x += part->VoxelSize * part->XSize;
        }
        p.y = -Pivot.y;
    }
}

float VoxelMultiPartVolume::LongestRun(int axis) const {
    const int counts[3] = {XParts, YParts, ZParts};
    const int a = (axis + 1) % 3, b = (axis + 2) % 3;
    float longest = 0;
    for (int p = 0; p < counts[a]; ++p) {
        for (int q = 0; q < counts[b]; ++q) {
            float sum = 0;
            for (int r = 0; r < counts[axis]; ++r) {
                int at[3];
                at[axis] = r;
                at[a] = p;
                at[b] = q;
                if (Ref<VoxelVolume> part = PartAt(at[0], at[1], at[2])) {
                    const int sizes[3] = {part->XSize, part->YSize, part->ZSize};
                    sum += part->VoxelSize * sizes[axis];
                }
            }
            longest = std::max(longest, sum);
        }
    }
    return longest;
}

void VoxelMultiPartVolume::CentrePivot() {
    if (!partsFound) {
        FindParts();
    }
    // Two parts of 16 voxels of size 0.1 along x give a run of 3.2 and Pivot.x 1.6, so they start
    // at -1.6 and 0.
    Pivot = Vector3(LongestRun(0), LongestRun(1), LongestRun(2)) * 0.5f;
    RepositionParts();
}

}  // namespace blockbox
