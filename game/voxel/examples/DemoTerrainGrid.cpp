/*
 * Fills a grid of voxel volumes column by column and keeps it moving by recycling the leftmost
 * column. Start binds the named child volumes and generates the columns from left to right; Update
 * shifts them and, after one volume width of travel, moves column 0 to the far end and generates
 * it again. The order of the volumes vector is the order on screen, so position and index must
 * change together. The terrain height carries over from one generated column to the next, which
 * keeps the ground continuous.
 */
#include "game/voxel/examples/DemoTerrainGrid.h"

#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"
#include "game/voxel/engine/VoxelArrayOps.h"
#include "game/voxel/engine/VoxelParticleSystem.h"
#include "game/voxel/examples/ExampleNames.h"

namespace blockbox {

using namespace engine;

DemoTerrainGrid::DemoTerrainGrid() : volumes(static_cast<std::size_t>(columns) * rows) {}

void DemoTerrainGrid::Start() {
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            const std::string name = std::string(ExampleNames::terrainPrefix) + std::to_string(c) +
                                     ExampleNames::terrainSeparator + std::to_string(r);
            Ref<Transform> child = transform()->Find(name);
            if (!child) {
                throw NullReferenceException("no terrain volume " + name);
            }
            VolumeAt(c, r) = child->GetComponent<VoxelVolume>();
        }
        // Generation reads the whole column through VolumeAt, so it waits until the inner loop has
        // bound all its rows.
        GenerateColumn(c);
    }
    for (const Ref<VoxelVolume>& volume : volumes) {
        volume->UpdateAllChunks();
    }
    Physics::SetGravity(Vector3(0, 0, 10));
}

void DemoTerrainGrid::StepHeight(int draw) {
    // A draw of 4 raises the height and 0 lowers it, while 1 to 3 leave it level. The height stays
    // within 8 to 31, so ground fills at most two volumes from either side.
    if (draw == 4 && terrainHeight <= maxHeight - 1) {
        ++terrainHeight;
    } else if (draw == 0 && terrainHeight > minHeight) {
        --terrainHeight;
    }
}

void DemoTerrainGrid::GenerateColumn(int column) {
    for (int r = 0; r < rows; ++r) {
        // The volumes are prepared first because this clears them; the ground is then written over
        // whatever the template and the scatter put there.
        PrepareVolume(VolumeAt(column, r), r);
    }
    const Voxel ground(VoxelState::Active, 0, Color32(terrainColour));
    constexpr int n = volumeVoxels;
    for (int x = 0; x < n; ++x) {
        for (int level = 0; level < terrainHeight; ++level) {
            // The level splits into a volume k and a voxel row y inside it. Level 20 gives k = 1
            // and y = 4: the floor voxel lies in row 1 at y 4, and its mirror in row 8 - 1 - 1 = 6
            // at y 16 - 1 - 4 = 11.
            const int y = level % n;
            const int k = level / n;
            std::vector<Voxel>& floor = VolumeAt(column, k)->Frames[0]->Voxels;
            std::vector<Voxel>& ceiling = VolumeAt(column, rows - 1 - k)->Frames[0]->Voxels;
            for (int z = 0; z < n; ++z) {
                floor.at(static_cast<std::size_t>(x + n * y + n * n * z)) = ground;
                ceiling.at(static_cast<std::size_t>(x + n * (n - 1 - y) + n * n * z)) = ground;
            }
        }
        // The height changes once per x slice, after the slice is filled, so the last step of this
        // column sets the first slice of the next one.
        StepHeight(Random::Range(0, 5));
    }
    for (int r = 0; r < rows; ++r) {
        VolumeAt(column, r)->MarkAllChunksForUpdate();
    }
}

void DemoTerrainGrid::PrepareVolume(const Ref<VoxelVolume>& volume, int row) {
    Ref<VoxelFrame> frame = volume->Frames[0];
    const VoxelPoint size(volume->XSize, volume->YSize, volume->ZSize);
    // Cleared in place: the array keeps its storage from one pass to the next.
    frame->Voxels.assign(static_cast<std::size_t>(size.X) * size.Y * size.Z, Voxel());
    const VoxelPoint templateSize(templateVolume->XSize, templateVolume->YSize,
                                  templateVolume->ZSize);
    VoxelArrayOps::CopyVoxels(templateVolume->Frames[0]->Voxels, frame->Voxels, templateSize, size,
                              false);
    const int scatter = Random::Range(0, 30);
    for (int i = 0; i < scatter; ++i) {
        const int x = Random::Range(0, 16);
        const int y = Random::Range(0, 16);
        const Color colour(Random::Range(0.0f, 0.2f), Random::Range(0.5f, 0.8f),
                           Random::Range(0.0f, 0.2f), 1.0f);
        frame->SetVoxelAtArrayPosition(x, y, 14, Voxel(VoxelState::Active, 1, Color32(colour)));
    }
    const int d = Random::Range(0, 25);
    // Rows 2 to 5 are the ones the ground never reaches, since its highest level, 30, still falls
    // in k = 1. A draw of 0 to 3 picks template frame 1 to 4, and is passed over when the template
    // has no such frame.
    if (row >= 2 && row <= 5 && d <= 3 && d + 1 < templateVolume->FrameCount()) {
        VoxelArrayOps::CopyVoxels(templateVolume->Frames[static_cast<std::size_t>(d) + 1]->Voxels,
                                  frame->Voxels, templateSize, size, true);
    }
    volume->MarkAllChunksForUpdate();
}

void DemoTerrainGrid::Update() {
    const float step = Time::deltaTime() * scrollSpeed;
    for (const Ref<VoxelVolume>& volume : volumes) {
        volume->transform()->Translate(Vector3(-step, 0, 0), Space::Self);
    }
    scrolled += step;
    const float width = VolumeAt(0, 0)->VoxelSize * volumeVoxels;
    if (scrolled >= width) {
        scrolled = 0.0f;
        for (int r = 0; r < rows; ++r) {
            // The jump is relative: 20 volume widths from where the column now stands, so it lands
            // exactly one width beyond the last column even when the scroll overshot the
            // threshold.
            VolumeAt(0, r)->transform()->Translate(
                Vector3(VolumeAt(0, r)->VoxelSize * volumeVoxels * columns, 0, 0), Space::Self);
        }
        // Rotating by one column of 8 entries makes the moved volumes column 19 and shifts the
        // others down by one. It must come before GenerateColumn, which would otherwise refill a
        // column still in the middle of the view.
        std::rotate(volumes.begin(), volumes.begin() + rows, volumes.end());
        GenerateColumn(columns - 1);
    }
    Ref<VoxelParticleSystem> particles = VoxelParticleSystem::Instance;
    if (!particles || !particles->System) {
        return;
    }
    if (particleBuffer.empty()) {
        particleBuffer.reserve(static_cast<std::size_t>(particles->System->maxParticles));
    }
    const int count = particles->System->GetParticles(particleBuffer);
    for (int i = 0; i < count; ++i) {
        particleBuffer[static_cast<std::size_t>(i)].position.x -= step;
    }
    particles->System->SetParticles(particleBuffer, count);
}

}  // namespace blockbox
