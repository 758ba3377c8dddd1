// Sections: models; the exhaust flame; prefabs; the terrain; building the scene.
#include "app/voxel/VoxelShooterScene.h"

#include <cstdlib>

#include "app/SceneCamera.h"
#include "app/voxel/ExampleSceneKit.h"
#include "engine/time/Time.h"
#include "game/voxel/engine/VoxelCollisionDetector.h"
#include "game/voxel/engine/VoxelExploder.h"
#include "game/voxel/examples/DemoTerrainGrid.h"
#include "game/voxel/examples/ExampleNames.h"
#include "game/voxel/examples/ShooterCraftController.h"
#include "game/voxel/examples/ShooterProjectilePool.h"
#include "game/voxel/examples/ShooterTarget.h"
#include "game/voxel/examples/ShooterTargetSpawner.h"

namespace blockbox {
namespace {

using namespace engine;
using Kit = ExampleSceneKit;

const Color kSky(0.16f, 0.14f, 0.32f, 1.0f);

// ---- models -------------------------------------------------------------------------

// The craft, 16 x 7 x 7 along +x: a rounded body, a cockpit, wings and a tail fin.
bool CraftShade(int x, int y, int z, Color32& c) {
    // Distances from the craft's long axis at y = 3, z = 3. The body's half-width in z is 1 at x =
    // 2, 3 and 12, grows to 2 for x = 4 to 11, and shrinks to 0 at x = 13, where the nose takes
    // over.
    const int dy = std::abs(y - 3), dz = std::abs(z - 3);
    const bool body =
        x >= 2 && x <= 13 && dy <= 1 && dz <= 1 + (x >= 4 && x <= 11 ? 1 : 0) - (x >= 13 ? 1 : 0);
    const bool nose = x >= 14 && dy == 0 && dz == 0;
    const bool cockpit = y == 5 && x >= 8 && x <= 11 && dz <= 1;
    const bool wing = y == 3 && x >= 5 && x <= 9 && dz <= 3;
    const bool fin = z == 3 && x >= 2 && x <= 4 && y >= 4 && y <= 6;
    if (!(body || nose || cockpit || wing || fin)) {
        return false;
    }
    // The order settles overlaps: the wings pass through the body at y = 3 and the fin starts
    // inside it at y = 4, and those shared voxels take the yellow rather than the white.
    if (cockpit) {
        c = Color32(150, 225, 255, 255);
    } else if (wing || fin) {
        c = Color32(255, 200, 40, 255);
    } else if (nose) {
        c = Color32(255, 80, 70, 255);
    } else {
        c = (y == 2) ? Color32(225, 225, 235, 255) : Color32(250, 250, 255, 255);
    }
    return true;
}

// A target, 9 x 9 x 9: a spiky ball.
bool TargetShade(int x, int y, int z, Color32& c) {
    const int dx = x - 4, dy = y - 4, dz = z - 4;
    const bool ball = dx * dx + dy * dy + dz * dz <= 10;
    // The sum of the distances equals the largest one only when at most one of them is not zero,
    // that is, on an axis. With the largest at 4 this leaves six tips, each touching the ball,
    // which reaches 3 along an axis since 9 <= 10.
    const bool spike = (std::abs(dx) + std::abs(dy) + std::abs(dz) ==
                        std::max({std::abs(dx), std::abs(dy), std::abs(dz)})) &&
                       std::max({std::abs(dx), std::abs(dy), std::abs(dz)}) == 4;
    if (!(ball || spike)) {
        return false;
    }
    c = spike ? Color32(255, 240, 120, 255)
              : (((x + y + z) % 3 == 0) ? Color32(230, 60, 140, 255) : Color32(250, 90, 170, 255));
    return true;
}

bool ShotShade(int, int, int, Color32& c) {
    c = Color32(120, 255, 230, 255);
    return true;
}

bool FlameShade(int x, int y, int z, Color32& c) {
    // Keeps a plus of five voxels in each 3 x 3 layer: the centre and its four direct neighbours.
    if (std::abs(y - 1) + std::abs(z - 1) > 1) {
        return false;
    }
    c = x == 0 ? Color32(255, 120, 40, 255) : Color32(255, 220, 60, 255);
    return true;
}

// ---- the exhaust flame --------------------------------------------------------------

// Lights the flame again after each puff, so the exhaust keeps burning.
class FlameRelight : public Behaviour {
public:
    // Must be set before the first LateUpdate, which uses it without a check; AddCraft does so
    // while the craft is inactive.
    Ref<VoxelVolume> flame;
    // LateUpdate runs after the Update calls of the frame, so voxels hidden during them are shown
    // again in the same frame.
    void LateUpdate() override { flame->UnhideAll(); }
};

// ---- prefabs ------------------------------------------------------------------------

Ref<Prefab> ShotPrefab() {
    return New<Prefab>("Shot", [] {
        // Four voxels along x, the direction the craft points in.
        Ref<VoxelVolume> volume = Kit::Centred(Kit::Model("Shot", 4, 1, 1, 0.12f, ShotShade));
        volume->gameObject()->tag = "Untagged";
        volume->gameObject()->AddComponent<VoxelCollisionDetector>();
        volume->gameObject()->AddComponent<ShooterProjectile>();
        return volume->gameObject();
    });
}

Ref<Prefab> TargetPrefab() {
    return New<Prefab>(ExampleNames::targetPrefix, [] {
        Ref<VoxelVolume> volume =
            Kit::Centred(Kit::Model(ExampleNames::targetPrefix, 9, 9, 9, 0.13f, TargetShade));
        volume->gameObject()->AddComponent<ShooterTarget>();
        return volume->gameObject();
    });
}

void AddCraft() {
    Ref<VoxelVolume> craft =
        Kit::Centred(Kit::Model(VoxelShooterScene::craftName, 16, 7, 7, 0.12f, CraftShade));
    // Inactive while the detector, flame, exhaust and controller are attached, so that they start
    // together with their settings in place.
    craft->gameObject()->SetActive(false);
    craft->transform()->SetPosition(Vector3(-8, 0, -4));
    Ref<VoxelCollisionDetector> detector =
        craft->gameObject()->AddComponent<VoxelCollisionDetector>();
    // A cross of points just inside the hull: the craft is 1.92 long and 0.84 high, so its half
    // sizes are 0.96 and 0.42. Adjust these when the model or its voxel size changes.
    detector->TestPoints = {Vector3::zero(), Vector3(0.9f, 0, 0), Vector3(-0.9f, 0, 0),
                            Vector3(0, 0.4f, 0), Vector3(0, -0.4f, 0)};
    Ref<VoxelVolume> flame = Kit::Model("Flame", 2, 3, 3, 0.12f, FlameShade);
    flame->gameObject()->tag = "Untagged";
    flame->transform()->SetParent(craft->transform(), false);
    // The flame keeps its pivot at its corner, so half of its 0.36 height and depth is taken off
    // to centre it on the craft's axis. Along x it spans -1.2 to -0.96, ending where the craft's
    // volume begins.
    flame->transform()->SetLocalPosition(Vector3(-1.2f, -0.18f, -0.18f));
    Ref<GameObject> exhaust = GameObject::Create(ExampleNames::exhaustPath);
    exhaust->transform()->SetParent(craft->transform(), false);
    // Lies within the flame's span, so the exploder's radius of 0.2 reaches the flame's voxels.
    exhaust->transform()->SetLocalPosition(Vector3(-1.1f, 0, 0));
    Ref<VoxelExploder> exploder = exhaust->AddComponent<VoxelExploder>();
    exploder->ExplosionRadius = 0.2f;
    exploder->ParticleVelocity = 1.0f;
    // The flame is a child of the craft and shares its root, so the exploder has to aim at its own
    // root.
    exploder->TargetMode = VoxelExploder::OwnRoot;
    craft->gameObject()->AddComponent<FlameRelight>()->flame = flame;
    Ref<ShooterCraftController> controller =
        craft->gameObject()->AddComponent<ShooterCraftController>();
    // The flight box stays clear of the cave at its narrowest (31 voxels from each side).
    controller->boundX = 11.0f;
    controller->boundY = 3.5f;
    craft->gameObject()->SetActive(true);
}

// ---- the terrain --------------------------------------------------------------------

// Frame 0 the cave's back wall; frames 1 to 4 crystals and stars on it.
void PaintTemplate(const Ref<VoxelVolume>& volume) {
    // The layer numbers here and below are fixed: with fewer than 16 voxels a side, z = 15 would
    // not exist and no wall would be painted.
    Kit::Paint(*volume->Frames[0], [](int x, int y, int z, Color32& c) {
        if (z != 15) {
            return false;
        }
        c = ((x * 3 + y * 5) % 11 == 0) ? Color32(92, 70, 130, 255) : Color32(78, 60, 112, 255);
        return true;
    });
    const Color32 sparkles[4] = {Color32(120, 230, 255, 255), Color32(255, 150, 220, 255),
                                 Color32(255, 230, 110, 255), Color32(160, 255, 150, 255)};
    // Pass d adds frame d + 1, so the template ends with five frames.
    for (int d = 0; d < 4; ++d) {
        const Color32 colour = sparkles[d];
        // The centres come out as (4, 5), (6, 8), (8, 5) and (10, 8), staggered so that
        // neighbouring frames differ in height as well.
        const int cx = 4 + d * 2, cy = 5 + (d * 3) % 6;
        Kit::AddFrame(volume, [colour, cx, cy](int x, int y, int z, Color32& c) {
            const int dx = std::abs(x - cx), dy = std::abs(y - cy);
            // A diamond of 13 voxels in each of the two layers directly in front of the wall at z
            // = 15.
            if (z < 13 || z > 14 || dx + dy > 2) {
                return false;
            }
            c = colour;
            return true;
        });
    }
}

}  // namespace

void VoxelShooterScene::BuildTerrain() {
    constexpr int n = DemoTerrainGrid::volumeVoxels;
    // No shade is passed because PaintTemplate fills frame 0 itself and then adds the others.
    Ref<VoxelVolume> templateVolume = Kit::Model("TerrainTemplate", n, n, n, terrainVoxel, nullptr);
    PaintTemplate(templateVolume);
    // The template only serves as a source for the grid, so it is kept out of the visible scene.
    templateVolume->gameObject()->SetActive(false);

    Ref<GameObject> terrain = GameObject::Create(terrainName);
    terrain->SetActive(false);
    // The side of one volume, used as the spacing below, so that neighbours meet without gap or
    // overlap.
    const float width = terrainVoxel * n;
    for (int c = 0; c < DemoTerrainGrid::columns; ++c) {
        for (int r = 0; r < DemoTerrainGrid::rows; ++r) {
            // Each volume is created unpainted and named by column, then row; the grid component
            // receives the template to work from.
            Ref<VoxelVolume> volume =
                Kit::Model(std::string(ExampleNames::terrainPrefix) + std::to_string(c) +
                               ExampleNames::terrainSeparator + std::to_string(r),
                           n, n, n, terrainVoxel, nullptr);
            volume->OcclusionStrength = 0.3f;
            volume->transform()->SetParent(terrain->transform(), false);
            volume->transform()->SetLocalPosition(Vector3(width * c, width * r, 0));
        }
    }
    // Half the total height is taken off, which centres the rows on y = 0. The width is a float,
    // so an odd number of rows is halved without rounding.
    terrain->transform()->SetPosition(Vector3(-17.0f, -width * DemoTerrainGrid::rows / 2, -6.0f));
    Ref<DemoTerrainGrid> grid = terrain->AddComponent<DemoTerrainGrid>();
    // Set before the terrain is switched on, when all volumes are already its children.
    grid->templateVolume = templateVolume;
    terrain->SetActive(true);
}

// ---- building the scene -------------------------------------------------------------

void VoxelShooterScene::Build() {
    SceneCamera::Add(kSky, 40.0f, Vector3(0, 0, -33), Vector3(0, 0, 0));
    Kit::Sun(Vector3(30, 20, 0), 0.9f);
    Ref<VoxelParticleSystem> particles = Kit::VoxelParticles(4000, 0.0f, 1.5f);
    // Debris drifts without gravity here and there is no floor, so the downward collision is
    // turned off.
    particles->CollideNegativeY = false;
    // The explosion puffs are about twice the size of the trail puffs and last longer, 0.8 against
    // 0.5 seconds.
    Kit::Smoke(ExampleNames::explosionParticlesName, Color(1.0f, 0.85f, 0.5f, 1.0f), 0.35f, 0.8f);
    Kit::Smoke(ExampleNames::trailParticlesName, Color(0.9f, 0.9f, 1.0f, 1.0f), 0.18f, 0.5f);
    BuildTerrain();

    Ref<GameObject> pool = GameObject::Create("ShotPool");
    // The pool, like the spawner below, is activated only once its prefab is assigned.
    pool->SetActive(false);
    pool->AddComponent<ShooterProjectilePool>()->projectilePrefab = ShotPrefab();
    pool->SetActive(true);

    Ref<GameObject> spawner = GameObject::Create("TargetSpawner");
    spawner->SetActive(false);
    Ref<ShooterTargetSpawner> targets = spawner->AddComponent<ShooterTargetSpawner>();
    targets->targetPrefab = TargetPrefab();
    targets->startDelay = 1.0f;
    spawner->SetActive(true);

    // Comes last because AddCraft activates the craft, and by then the particle systems, terrain,
    // pool and spawner exist for its components to find.
    AddCraft();
}

void VoxelShooterScene::Register() {
    SceneManager::RegisterScene(sceneName, Build);
}

}  // namespace blockbox
