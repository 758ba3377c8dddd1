/*
 * Calls a visitor for each voxel whose world-space centre lies within a sphere, the surface
 * included. It tests every voxel of the volume whatever its state, so the cost follows the
 * volume's size and not the radius.
 */
#include "game/voxel/engine/VoxelSphereSweep.h"

#include "engine/core/GameObject.h"

namespace blockbox {

using namespace engine;

void VoxelSphereSweep::Visit(
    const VoxelVolume& volume, const Vector3& centre, float radius,
    const std::function<void(int, int, int, std::size_t, const Vector3&)>& visit) {
    const Ref<Transform> t = volume.transform();
    const Quaternion rotation = t->rotation();
    const float size = volume.VoxelSize;
    const float half = size / 2.0f;
    // World centre of voxel (0, 0, 0): with size 0.1, no pivot and no rotation, it is 0.05 from
    // the transform's position on each axis.
    const Vector3 origin = t->position() + rotation * (Vector3(half, half, half) - volume.Pivot);
    const Vector3 ax = rotation * Vector3(size, 0, 0);
    const Vector3 ay = rotation * Vector3(0, size, 0);
    const Vector3 az = rotation * Vector3(0, 0, size);
    for (int x = 0; x < volume.XSize; ++x) {
        for (int y = 0; y < volume.YSize; ++y) {
            for (int z = 0; z < volume.ZSize; ++z) {
                const Vector3 at = origin + ax * x + ay * y + az * z;
                if (Vector3::Distance(centre, at) <= radius) {
                    // Widened before multiplying so that large volumes do not overflow int. With
                    // XSize 4 and YSize 3, voxel (1, 2, 1) has index 1 + 4 * (2 + 3 * 1) = 21.
                    const std::size_t index = static_cast<std::size_t>(x) +
                                              static_cast<std::size_t>(volume.XSize) *
                                                  (static_cast<std::size_t>(y) +
                                                   static_cast<std::size_t>(volume.YSize) * z);
                    visit(x, y, z, index, at);
                }
            }
        }
    }
}

}  // namespace blockbox
