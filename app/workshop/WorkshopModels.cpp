// Sections: shapes of the three models; parts.
#include "app/workshop/WorkshopModels.h"

#include "engine/core/GameObject.h"
#include "engine/render/Shader.h"
#include "game/voxel/maker/MakerNames.h"

namespace blockbox {

using namespace engine;

namespace {

// ---- shapes of the three models -----------------------------------------------------

bool In(int v, int from, int to) {
    // The upper bound is left out: In(y, 20, 22) accepts 20 and 21, so two ranges that share a
    // number touch without overlapping.
    return v >= from && v < to;
}
bool Box(int x, int y, int z, int x0, int x1, int y0, int y1, int z0, int z1) {
    return In(x, x0, x1) && In(y, y0, y1) && In(z, z0, z1);
}

const Color32 kGold(232, 168, 72, 255), kGoldDark(196, 128, 52, 255), kCream(252, 232, 196, 255);
const Color32 kBlack(30, 30, 36, 255), kWhite(250, 250, 250, 255), kCollar(226, 40, 52, 255);
const Color32 kPink(244, 120, 150, 255);

// The tests run from detail to bulk and the first match wins, so moving a big box up would paint
// over the details inside it. Shapes mirror about the middle of the 32 cells: x = 12 pairs with
// 19.
std::optional<Color32> Dog(int x, int y, int z) {
    // Eyes, nose and tongue first: they sit on the faces of bigger shapes.
    if (z == 29 && In(y, 20, 22) && (In(x, 12, 14) || In(x, 18, 20)))
        return kBlack;
    // The nose is the last layer, z = 31, of the muzzle box tested further down.
    if (Box(x, y, z, 15, 17, 17, 19, 31, 32))
        return kBlack;
    if (Box(x, y, z, 15, 17, 13, 14, 29, 31))
        return kPink;
    if (Box(x, y, z, 13, 19, 14, 19, 29, 32))
        return kCream;
    if (Box(x, y, z, 10, 22, 14, 25, 21, 30))
        return kGold;
    // Floppy ears.
    if (Box(x, y, z, 8, 10, 16, 25, 23, 28) || Box(x, y, z, 22, 24, 16, 25, 23, 28))
        return kGoldDark;
    // Collar, body with a pale belly, legs with white paws.
    if (Box(x, y, z, 9, 23, 9, 17, 20, 21))
        return kCollar;
    // The collar has to be tested before this box because its cells lie inside it; it shows as a
    // red line on the back, at y = 16 and z = 20.
    if (Box(x, y, z, 8, 24, 8, 17, 6, 24))
        return y == 8 && In(x, 10, 22) ? kCream : kGold;
    for (int lx : {9, 19}) {
        for (int lz : {8, 19}) {
            if (Box(x, y, z, lx, lx + 4, 0, 8, lz, lz + 4))
                return y < 2 ? kWhite : kGold;
        }
    }
    // A tail that curls up.
    for (int step = 0; step < 5; ++step) {
        // Each step goes one cell back and one up but is two cells high, so neighbours share a
        // face: step 0 fills y 14 and 15 at z = 5, step 1 fills y 15 and 16 at z = 4.
        if (Box(x, y, z, 15, 17, 14 + step, 16 + step, 5 - step, 6 - step))
            return kGoldDark;
    }
    return std::nullopt;
}

// The robot uses kRed too, for its antenna tip and chest lights.
const Color32 kRed(228, 44, 48, 255), kRedDark(180, 30, 36, 255), kGlass(150, 214, 255, 255);
const Color32 kTyre(40, 40, 46, 255), kHub(200, 204, 214, 255), kLamp(255, 226, 80, 255);

std::optional<Color32> Car(int x, int y, int z) {
    // Wheels: discs across x.
    for (int wx : {5, 23}) {
        for (int wz : {8, 23}) {
            if (In(x, wx, wx + 4)) {
                const int dy = y - 5, dz = z - wz;
                const int r2 = dy * dy + dz * dz;
                // Radius 5 around y = 5 puts the lowest tyre cell at y = 0, so the car stands on
                // the model's floor. The hub shows on the two flat faces: at x = wx, dy = -2 and
                // dz = 0 give 4, a hub cell, while dy = -3 gives 9, a tyre cell.
                if (r2 <= 25)
                    return r2 <= 4 && (x == wx || x == wx + 3) ? kHub : kTyre;
            }
        }
    }
    // Lamps and rear lights recolour the end layers of the body, z = 28 and z = 3, so they are
    // tested before it.
    if (z == 28 && In(y, 8, 10) && (In(x, 10, 13) || In(x, 19, 22)))
        return kLamp;
    if (z == 3 && In(y, 8, 10) && (In(x, 10, 13) || In(x, 19, 22)))
        return kRedDark;
    if (Box(x, y, z, 9, 23, 4, 12, 3, 29))
        return y == 11 ? kRedDark : kRed;
    if (Box(x, y, z, 10, 22, 12, 20, 9, 22)) {
        const bool pillar =
            In(z, 9, 11) || In(z, 15, 16) || In(z, 20, 22) || y >= 18 || x == 10 || x == 21;
        const bool side = x == 10 || x == 21;
        const bool frontOrBack = z == 9 || z == 21;
        // Glass is decided before pillar, which is also true for the whole side walls. Cell (10,
        // 14, 12) is glass, (10, 14, 15) is a red post, and (15, 14, 12), inside the solid cabin,
        // ends up dark red.
        if ((side && !(In(z, 9, 11) || In(z, 15, 16) || In(z, 20, 22)) && y < 18) ||
            (frontOrBack && In(x, 11, 21) && y < 18)) {
            return kGlass;
        }
        return pillar ? kRed : kRedDark;
    }
    return std::nullopt;
}

const Color32 kSteel(170, 178, 192, 255), kSteelDark(110, 116, 132, 255), kBlue(52, 120, 230, 255);
const Color32 kCyan(90, 240, 255, 255), kLight(255, 210, 60, 255);

std::optional<Color32> Robot(int x, int y, int z) {
    if (Box(x, y, z, 15, 17, 30, 32, 15, 17))
        return y == 31 ? kRed : kSteelDark;
    // Eyes and mouth stand one cell proud of the head, whose last layer is z = 19.
    if (z == 20 && In(y, 25, 28) && (In(x, 13, 15) || In(x, 17, 19)))
        return kCyan;
    if (z == 20 && y == 23 && In(x, 13, 19))
        return kSteelDark;
    if (Box(x, y, z, 11, 21, 22, 30, 12, 20))
        return kSteel;
    if (z == 21 && In(y, 15, 19) && In(x, 11, 21)) {
        // The colour depends on x alone, which gives upright stripes: x = 11 is red, 12 yellow, 13
        // cyan, then red again.
        return (x % 3 == 0) ? kLight : (x % 3 == 1 ? kCyan : kRed);
    }
    if (Box(x, y, z, 8, 24, 10, 22, 11, 21))
        return kBlue;
    if (Box(x, y, z, 4, 8, 10, 21, 14, 18) || Box(x, y, z, 24, 28, 10, 21, 14, 18))
        return y < 12 ? kSteelDark : kSteel;
    if (Box(x, y, z, 10, 14, 0, 10, 13, 19) || Box(x, y, z, 18, 22, 0, 10, 13, 19))
        return kSteel;
    if (Box(x, y, z, 9, 15, 0, 2, 12, 21) || Box(x, y, z, 17, 23, 0, 2, 12, 21))
        return kSteelDark;
    return std::nullopt;
}

}  // namespace

// The shapes stay within 0 to 31 on each axis, so a coordinate outside the model gives an empty
// cell.
std::optional<Color32> WorkshopModels::VoxelOf(Model model, int x, int y, int z) {
    switch (model) {
        case Model::Dog:
            return Dog(x, y, z);
        case Model::Car:
            return Car(x, y, z);
        case Model::Robot:
            return Robot(x, y, z);
    }
    // Reached when an integer cast to Model matches no enumerator.
    return std::nullopt;
}

// ---- parts --------------------------------------------------------------------------

Ref<Material> WorkshopModels::SharedMaterial() {
    // Made on the first call and kept, so the editable model and the ready ones share one object;
    // a change to it shows on all of them.
    static Ref<Material> material;
    if (!material) {
        material = New<Material>(Shader::Find("VertexColor"));
        material->SetColor(Color::white());
    }
    return material;
}

// Parts are returned lower first, an order Fill relies on. Chunks are not built here: the caller
// fills the parts, then calls CreateChunks.
std::vector<Ref<VoxelVolume>> WorkshopModels::MakeParts(const Ref<Transform>& root,
                                                        const Ref<Material>& material,
                                                        bool editable) {
    std::vector<Ref<VoxelVolume>> parts;
    for (int i = 0; i < 2; ++i) {
        Ref<VoxelVolume> part = VoxelVolume::Create(partNames[i]);
        part->XSize = part->ZSize = modelSize;
        part->YSize = partHeight;
        part->XChunkSize = part->YChunkSize = part->ZChunkSize = 16;
        part->VoxelSize = voxelSize;
        part->OcclusionStrength = 0.22f;
        part->Material = material;
        if (editable) {
            part->CollisionMode = 2;
            part->ChunkLayer = MakerNames::modelLayer;
        }
        part->AddFrame(0);
        part->transform()->SetParent(root, false);
        // Half of 32 * 0.1 is 1.6, so x and z run from -1.6 to 1.6, and the upper part starts at y
        // = 1.6.
        const float half = modelSize * voxelSize * 0.5f;
        part->transform()->SetLocalPosition(Vector3(-half, i * partHeight * voxelSize, -half));
        parts.push_back(part);
    }
    return parts;
}

void WorkshopModels::Fill(Model model, const std::vector<Ref<VoxelVolume>>& parts) {
    for (int i = 0; i < static_cast<int>(parts.size()); ++i) {
        Ref<VoxelFrame> frame = parts[i]->GetCurrentFrame();
        // The loop writes filled cells only, so without this the old model would show through
        // wherever the new one is empty.
        frame->InitialiseEmpty();
        for (int z = 0; z < modelSize; ++z) {
            for (int y = 0; y < partHeight; ++y) {
                for (int x = 0; x < modelSize; ++x) {
                    if (auto colour = VoxelOf(model, x, y + i * partHeight, z)) {
                        // x runs fastest, then y, then z: cell (1, 2, 3) is at 1 + 32 * (2 + 16 *
                        // 3) = 1601, and the last cell at 16383.
                        frame->Voxels[x + modelSize * (y + partHeight * z)] =
                            Voxel(VoxelState::Active, Voxel::defaultValue, *colour);
                    }
                }
            }
        }
    }
}

}  // namespace blockbox
