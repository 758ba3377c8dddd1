// Sections: colours and sizes; shading the parts; the burst loop; building the scene.
#include "app/voxel/VoxelShowcaseScene.h"

#include "app/SceneCamera.h"
#include "app/voxel/ExampleSceneKit.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/voxel/engine/VoxelExploder.h"
#include "game/voxel/engine/VoxelMultiPartVolume.h"
#include "game/voxel/engine/VoxelParticleSystem.h"
#include "game/voxel/engine/VoxelVolume.h"

namespace blockbox {
namespace {

using namespace engine;

// ---- colours and sizes --------------------------------------------------------------

const Color kSky(0.56f, 0.82f, 1.0f, 1.0f);
const Color32 kWall(250, 236, 200, 255);
const Color32 kWallShade(238, 214, 170, 255);
const Color32 kDoor(150, 86, 44, 255);
const Color32 kWindow(120, 200, 255, 255);
const Color32 kFrame(255, 255, 255, 255);
const Color32 kRoof(226, 52, 48, 255);
const Color32 kRoofEdge(180, 34, 40, 255);
const Color32 kChimney(130, 120, 126, 255);
const Color32 kTrunk(130, 82, 46, 255);
const Color32 kLeaves(70, 186, 70, 255);
const Color32 kLeavesLight(120, 214, 84, 255);
const Color32 kGrass(98, 196, 84, 255);
const Color32 kGrassLight(118, 210, 96, 255);
const Color32 kFlower(255, 214, 40, 255);

constexpr float kVoxel = 0.1f;
// The tree's crown, in the tree part's voxels.
constexpr float kCrownX = 6.5f, kCrownY = 14.5f, kCrownZ = 6.5f, kCrownRadius = 5.6f;

// ---- shading the parts -------------------------------------------------------------

// Walls 16 x 12 x 12 with a door and windows at the front (z = 0).
bool ShadeWalls(int x, int y, int z, Color32& c) {
    const bool shell = x <= 1 || x >= 14 || z <= 1 || z >= 10 || y == 0;
    if (!shell || y > 11) {
        return false;
    }
    const bool door = z <= 1 && x >= 6 && x <= 9 && y >= 1 && y <= 7;
    const bool doorFrame = z == 0 && x >= 5 && x <= 10 && y >= 1 && y <= 8 && !door;
    const bool windowFront =
        z <= 1 && y >= 5 && y <= 8 && ((x >= 2 && x <= 4) || (x >= 11 && x <= 13));
    const bool windowSide = (x <= 1 || x >= 14) && y >= 5 && y <= 8 && z >= 4 && z <= 7;
    if (door) {
        c = (x == 8 && y == 4) ? kFlower : kDoor;
    } else if (windowFront || windowSide) {
        if ((z == 0 && windowFront) || ((x == 0 || x == 15) && windowSide)) {
            return false;  // the pane sits one voxel in
        }
        c = kWindow;
    } else if (doorFrame) {
        c = kFrame;
    } else {
        c = (y % 3 == 0) ? kWallShade : kWall;
    }
    return true;
}

// A gable roof over the walls with a chimney, 16 x 9 x 12.
bool ShadeRoof(int x, int y, int z, Color32& c) {
    const bool chimney = x >= 11 && x <= 12 && z >= 3 && z <= 4 && y <= 8;
    if (chimney) {
        c = kChimney;
        return true;
    }
    // Each layer steps in by one along z; the roof hangs over the walls by a voxel.
    const int inset = y;
    if (z < inset || z > 11 - inset || y > 5) {
        return false;
    }
    const bool edge = z == inset || z == 11 - inset || x == 0 || x == 15;
    c = edge ? kRoofEdge : kRoof;
    return true;
}

// A tree, 13 x 21 x 13: a trunk and a round crown.
bool ShadeTree(int x, int y, int z, Color32& c) {
    if (x >= 5 && x <= 7 && z >= 5 && z <= 7 && y <= 10) {
        c = kTrunk;
        return true;
    }
    const float dx = x - kCrownX, dy = y - kCrownY, dz = z - kCrownZ;
    if (dx * dx + dy * dy * 1.2f + dz * dz <= kCrownRadius * kCrownRadius) {
        c = ((x + y + z) % 4 == 0) ? kLeavesLight : kLeaves;
        return true;
    }
    return false;
}

bool ShadeGround(int x, int, int z, Color32& c) {
    const bool flower = (x * 7 + z * 13) % 37 == 0;
    c = flower ? kFlower : (((x / 3 + z / 3) % 2 == 0) ? kGrass : kGrassLight);
    return true;
}

// ---- the burst loop -----------------------------------------------------------------

// Bursts the tree's crown into leaves every few seconds and lets it grow back.
class CrownBurster : public Behaviour {
public:
    Ref<VoxelVolume> tree;
    Ref<VoxelExploder> exploder;
    float firstBurst = 0.5f;
    float regrowAfter = 2.2f;
    float period = 3.0f;

    void Update() override {
        clock_ += Time::deltaTime();
        if (!burst_ && clock_ >= firstBurst) {
            exploder->Explode(Vector3(0, 2.5f, 0));
            burst_ = true;
        } else if (burst_ && clock_ >= firstBurst + regrowAfter) {
            tree->UnhideAll();
            burst_ = false;
            clock_ -= period;
        }
    }

private:
    float clock_ = 0.0f;
    bool burst_ = false;
};

// ---- building the scene -------------------------------------------------------------

void AddCameraAndSun() {
    SceneCamera::Add(kSky, 40.0f, Vector3(-1.3f, 2.4f, -4.4f), Vector3(0.15f, 0.75f, 0.0f));
    ExampleSceneKit::Sun(Vector3(48.0f, -30.0f, 0.0f), 0.85f);
}

void AddParticles() {
    Ref<VoxelParticleSystem> particles = ExampleSceneKit::VoxelParticles(3000, 0.6f, 2.0f);
    particles->gameObject()->name = VoxelShowcaseScene::particlesName;
    particles->Bounce = 0.45f;
}

}  // namespace

void VoxelShowcaseScene::Build() {
    AddCameraAndSun();
    AddParticles();
    Ref<VoxelVolume> ground = ExampleSceneKit::Model("Ground", 48, 1, 40, kVoxel, ShadeGround);
    ground->transform()->SetPosition(Vector3(-2.4f, -0.1f, -1.6f));

    // The house's parts, laid out side by side by the multi-part volume.
    Ref<GameObject> house = GameObject::Create(houseName);
    house->SetActive(false);
    Ref<VoxelMultiPartVolume> parts = house->AddComponent<VoxelMultiPartVolume>();
    parts->XParts = 2;
    parts->YParts = 2;
    parts->ZParts = 1;
    auto addPart = [&](const std::string& name, int i, int j, int x, int y, int z,
                       const ExampleSceneKit::Shade& shade) {
        Ref<VoxelVolume> part = ExampleSceneKit::Model(
            name + " " + VoxelMultiPartVolume::PartSuffix(i, j, 0), x, y, z, kVoxel, shade);
        part->transform()->SetParent(house->transform(), true);
        return part;
    };
    addPart("Walls", 0, 0, 16, 12, 12, ShadeWalls);
    addPart("Roof", 0, 1, 16, 9, 12, ShadeRoof);
    Ref<VoxelVolume> tree = addPart("Tree", 1, 0, 13, 21, 13, ShadeTree);
    house->SetActive(true);
    parts->Pivot = Vector3(0.8f, 0.0f, 0.6f);
    parts->RepositionParts();
    // The tree stands a little apart from the house, on the ground.
    tree->transform()->SetPosition(tree->transform()->position() + Vector3(0.4f, 0.0f, 0.2f));
    for (const Ref<VoxelVolume>& volume : VoxelVolume::FindAll()) {
        volume->GetCurrentFrame()->UpdateTransformCache();
    }

    Ref<GameObject> director = GameObject::Create("CrownBurst");
    Ref<VoxelExploder> exploder = director->AddComponent<VoxelExploder>();
    exploder->ExplosionRadius = kCrownRadius * kVoxel + 0.05f;
    exploder->ParticleVelocity = 1.6f;
    exploder->TargetMode = VoxelExploder::AllVolumes;
    // Only the crown: at its centre, and only the tree's voxels are within reach.
    director->transform()->SetPosition(tree->GetVoxelWorldPosition(6, 14, 6));
    Ref<CrownBurster> burster = director->AddComponent<CrownBurster>();
    burster->tree = tree;
    burster->exploder = exploder;
}

void VoxelShowcaseScene::Register() {
    SceneManager::RegisterScene(sceneName, Build);
}

}  // namespace blockbox
