#include "game/voxel/engine/VoxelMultiPartVolume.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/voxel/engine/VoxelNames.h"

namespace blockbox {

using namespace engine;

std::string VoxelMultiPartVolume::PartSuffix(int i, int j, int k) {
    return std::string(VoxelNames::partOpen) + std::to_string(i) + VoxelNames::partSeparator +
           std::to_string(j) + VoxelNames::partSeparator + std::to_string(k) +
           VoxelNames::partClose;
}

void VoxelMultiPartVolume::Awake() {
    FindParts();
}

Ref<VoxelVolume> VoxelMultiPartVolume::PartAt(int i, int j, int k) const {
    if (!partsFound || i < 0 || j < 0 || k < 0 || i >= XParts || j >= YParts || k >= ZParts) {
        return {};
    }
    return parts_[i + XParts * (j + YParts * k)];
}

void VoxelMultiPartVolume::FindParts() {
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

void VoxelMultiPartVolume::CentrePivot() {
    if (!partsFound) {
        FindParts();
    }
    Vector3 extent;
    for (int j = 0; j < YParts; ++j) {
        for (int k = 0; k < ZParts; ++k) {
            float sum = 0;
            for (int i = 0; i < XParts; ++i) {
                if (Ref<VoxelVolume> part = PartAt(i, j, k)) {
                    sum += part->VoxelSize * part->XSize;
                }
            }
            extent.x = std::max(extent.x, sum);
        }
    }
    for (int i = 0; i < XParts; ++i) {
        for (int k = 0; k < ZParts; ++k) {
            float sum = 0;
            for (int j = 0; j < YParts; ++j) {
                if (Ref<VoxelVolume> part = PartAt(i, j, k)) {
                    sum += part->VoxelSize * part->YSize;
                }
            }
            extent.y = std::max(extent.y, sum);
        }
    }
    for (int i = 0; i < XParts; ++i) {
        for (int j = 0; j < YParts; ++j) {
            float sum = 0;
            for (int k = 0; k < ZParts; ++k) {
                if (Ref<VoxelVolume> part = PartAt(i, j, k)) {
                    sum += part->VoxelSize * part->ZSize;
                }
            }
            extent.z = std::max(extent.z, sum);
        }
    }
    Pivot = extent * 0.5f;
    RepositionParts();
}

}  // namespace blockbox
