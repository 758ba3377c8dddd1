#pragma once
// A small build screen for the maker's tests on the 160 x 120 test window: the view area
// (left 120 x 120, showing the view camera's texture one to one, so a texel of the view is
// a screen pixel), a palette (right, top) and a toolbar (right, bottom), a model of two
// part volumes stacked on each other, the build controller, the gallery and a persistent
// controller with a creature entry whose part volumes match the model's.
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "game/levels/PersistentController.h"
#include "game/voxel/engine/VoxelVolume.h"
#include "game/voxel/maker/CreationsGallery.h"
#include "game/voxel/maker/ModelOrbitCamera.h"
#include "game/voxel/maker/VoxelBuildController.h"

namespace makertest {

struct WorkshopRig {
    // Part volumes: 8 x 4 x 8 voxels of 0.25, the lower one at y 0 to 1, the upper at 1 to 2,
    // both from -1 to 1 in x and z. The lower one is solid but for its front row (z = 0),
    // the upper one solid throughout.
    static constexpr int partX = 8, partY = 4, partZ = 8;
    static constexpr float voxelSize = 0.25f;
    static const char* const partNames[2];
    // The palette's left half is pure green, its right half pure blue.
    static const engine::Color paletteLeft;
    static const engine::Color paletteRight;

    // Makes the rig and runs one frame, so everything has started.
    static WorkshopRig Make(int partCount = 2);
    // Model parts as the rig makes them, under `root`, optionally with colliders.
    static std::vector<engine::Ref<blockbox::VoxelVolume>> MakeParts(
        const engine::Ref<engine::Transform>& root, int count, bool colliders);

    // The screen pixel at which the view shows a world point.
    engine::Vector3 ScreenPointOf(const engine::Vector3& world) const;
    // The world centre of the front face (towards -z) of part p's voxel (x, y, z).
    engine::Vector3 FrontFace(int part, int x, int y, int z) const;

    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Camera> camera;
    engine::Ref<blockbox::ModelOrbitCamera> orbit;
    engine::Ref<engine::GameObject> modelRoot;
    std::vector<engine::Ref<blockbox::VoxelVolume>> parts;
    engine::Ref<blockbox::VoxelBuildController> controller;
    engine::Ref<blockbox::CreationsGallery> gallery;
    engine::Ref<blockbox::PersistentController> persistent;
    engine::Ref<engine::Transform> pointer;
};

}  // namespace makertest
