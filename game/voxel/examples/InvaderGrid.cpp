/*
 * Builds the block of invaders and holds the march state they share. Start creates each invader,
 * tints it, parents it to the grid and hands it a reference back; from then on the invaders move
 * themselves sideways and call Reverse at the edge. The grid's own transform moves only downwards
 * here, carrying its children along.
 */
#include "game/voxel/examples/InvaderGrid.h"

#include "engine/core/Engine.h"

#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "game/voxel/engine/VoxelNames.h"
#include "game/voxel/engine/VoxelVolume.h"
#include "game/voxel/examples/ExampleNames.h"
#include "game/voxel/examples/Invader.h"

namespace blockbox {

using namespace engine;

void InvaderGrid::Start() {
    Physics::SetGravity(Vector3(0, -50, 0));
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            Ref<GameObject> object =
                Instantiate(invaderPrefab, Vector3::zero(), Quaternion::identity());
            Ref<VoxelVolume> volume = object->GetComponent<VoxelVolume>();
            // The material is copied for each invader, so setting the tint leaves the prefab's
            // material unchanged.
            Ref<Material> tinted = New<Material>(*volume->Material);
            tinted->SetColor(VoxelNames::tintProperty, RowColour(row));
            object->name = ExampleNames::invaderName;
            volume->Material = tinted;
            volume->CreateChunks();
            object->transform()->SetParent(transform(), false);
            // Columns run from x = -8.2 to 11 * 1.5 - 8.2 = 8.3 relative to the grid, which leaves
            // room before the default bound of 10.
            object->transform()->SetPosition(transform()->position() +
                                             Vector3(static_cast<float>(column) * 1.5f - 8.2f,
                                                     static_cast<float>(row) - 3.0f, 0));
            object->GetComponent<Invader>()->grid = Ref<InvaderGrid>(this);
        }
    }
}

void InvaderGrid::Reverse(float x) {
    // The side decides the direction rather than a flip of sign, so a repeated call from the same
    // edge cannot send the block back outwards.
    direction = x > 0 ? -1.0f : 1.0f;
    transform()->Translate(Vector3(0, -stepDown, 0), Space::World);
}

Color InvaderGrid::RowColour(int row) {
    switch (row) {
        case 0:
            return Color(1, 0, 0, 1);
        case 1:
            return Color(0, 1, 0, 1);
        case 2:
            return Color(0, 0, 1, 1);
        case 3:
            return Color(1, 1, 0, 1);
        case 4:
            return Color(1, 0, 1, 1);
        case 5:
            return Color(0, 1, 1, 1);
        default:
            return Color(1, 1, 1, 1);
    }
}

}  // namespace blockbox
