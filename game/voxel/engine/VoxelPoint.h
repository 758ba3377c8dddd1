#pragma once
// A position in voxel (array) coordinates, or a chunk's index triple; compared by value.
#include "engine/math/Vector3.h"

namespace blockbox {

struct VoxelPoint {
    int X = 0;
    int Y = 0;
    int Z = 0;

    constexpr VoxelPoint() = default;
    constexpr VoxelPoint(int x, int y, int z) : X(x), Y(y), Z(z) {}
    // Each component truncated toward zero.
    explicit VoxelPoint(const engine::Vector3& v)
        : X(static_cast<int>(v.x)), Y(static_cast<int>(v.y)), Z(static_cast<int>(v.z)) {}

    engine::Vector3 ToVector3() const {
        return {static_cast<float>(X), static_cast<float>(Y), static_cast<float>(Z)};
    }
    constexpr bool Equals(const VoxelPoint& other) const {
        return X == other.X && Y == other.Y && Z == other.Z;
    }
    constexpr bool operator==(const VoxelPoint& other) const { return Equals(other); }
};

}  // namespace blockbox
