// Sections: models; prefabs; building the scene.
#include "app/voxel/VoxelInvadersScene.h"

#include <cstdlib>

#include "app/SceneCamera.h"
#include "app/voxel/ExampleSceneKit.h"
#include "game/voxel/engine/VoxelCollisionDetector.h"
#include "game/voxel/engine/VoxelExploder.h"
#include "game/voxel/examples/ExampleNames.h"
#include "game/voxel/examples/Invader.h"
#include "game/voxel/examples/InvaderGrid.h"
#include "game/voxel/examples/InvaderPlayerShip.h"
#include "game/voxel/examples/InvaderProjectilePool.h"

namespace blockbox {
namespace {

using namespace engine;
using Kit = ExampleSceneKit;

const Color kSky(0.10f, 0.12f, 0.30f, 1.0f);
const Color32 kBody(255, 255, 255, 255);
const Color32 kShade(215, 215, 225, 255);
const Color32 kEye(40, 40, 60, 255);

// ---- models -------------------------------------------------------------------------

// An invader, 11 x 8 x 2, drawn white so that its row colour tints it.
constexpr const char* kInvaderRows[8] = {
    "..X.....X..", "...X...X...", "..XXXXXXX..", ".XX.XXX.XX.",
    "XXXXXXXXXXX", "X.XXXXXXX.X", "X.X.....X.X", "...XX.XX...",
};

bool InvaderShade(int x, int y, int z, Color32& c) {
    // The drawing lists its top row first while y grows upwards, so y = 0 reads row 7 and y = 7
    // reads row 0. Both depth layers use the same outline.
    if (z > 1 || kInvaderRows[7 - y][x] != 'X') {
        return false;
    }
    c = (y == 4 && z == 0 && (x == 3 || x == 7)) ? kEye : (z == 1 ? kShade : kBody);
    return true;
}

// The ship, 13 x 7 x 3: a rounded hull with a cockpit and a nose gun.
bool ShipShade(int x, int y, int z, Color32& c) {
    // Distance from the middle column, which makes both halves mirror images. The hull is 13 wide
    // and narrows to 11 at y = 2, the dome goes from 7 to 5, and the gun is a single column above
    // it.
    const int dx = std::abs(x - 6);
    const bool hull = y <= 2 && dx <= 6 - (y == 2 ? 1 : 0);
    const bool dome = (y == 3 && dx <= 3) || (y == 4 && dx <= 2);
    const bool gun = y >= 5 && dx == 0;
    if (!(hull || dome || gun)) {
        return false;
    }
    if (gun) {
        c = Color32(255, 214, 40, 255);
    } else if (dome) {
        // The glass is on the z = 0 face, the one turned to the camera, which stands at negative
        // z.
        c = (y == 4 && z == 0) ? Color32(170, 230, 255, 255) : Color32(250, 250, 255, 255);
    } else {
        c = (y == 0) ? Color32(40, 110, 210, 255) : Color32(70, 160, 255, 255);
    }
    return true;
}

// A shield, 24 x 12 x 4: a low arch.
bool ShieldShade(int x, int y, int, Color32& c) {
    // The arch clears columns 7 to 16 below y = 8, leaving two legs of 7 columns each under a
    // solid top.
    const bool arch = y < 8 && x >= 7 && x <= 16;
    // Cuts the upper corners in steps. At y = 11 the limits are x < 4 and x > 19, at y = 10 they
    // are x < 2 and x > 21, and at y = 9 they are x < 0 and x > 23, which removes nothing.
    const bool corner = y >= 9 && (x < 12 - 2 * (12 - y) - 6 || x > 11 + 2 * (12 - y) + 6);
    if (arch || corner) {
        return false;
    }
    c = ((x + y) % 5 == 0) ? Color32(120, 230, 110, 255) : Color32(80, 200, 90, 255);
    return true;
}

bool ShotShade(int, int, int, Color32& c) {
    c = Color32(255, 240, 120, 255);
    return true;
}

// ---- prefabs ------------------------------------------------------------------------

Ref<Prefab> InvaderPrefab() {
    // The prefab is given a function that builds a whole invader, volume and component together,
    // rather than a finished object to copy.
    return New<Prefab>(ExampleNames::invaderName, [] {
        Ref<VoxelVolume> volume =
            Kit::Centred(Kit::Model(ExampleNames::invaderName, 11, 8, 2, 0.1f, InvaderShade));
        volume->gameObject()->AddComponent<Invader>();
        return volume->gameObject();
    });
}

Ref<Prefab> ShotPrefab() {
    return New<Prefab>("Shot", [] {
        // A thin upright bolt, 0.1 wide and 0.4 tall, with its pivot in the middle.
        Ref<VoxelVolume> volume = Kit::Centred(Kit::Model("Shot", 1, 4, 1, 0.1f, ShotShade));
        // Only shields, invaders and the ship are meant to be hit, not other shots.
        volume->gameObject()->tag = "Untagged";
        Ref<GameObject> object = volume->gameObject();
        Ref<VoxelExploder> exploder = object->AddComponent<VoxelExploder>();
        exploder->TargetMode = VoxelExploder::OtherRoots;
        exploder->ParticleVelocity = 2.5f;
        object->AddComponent<VoxelCollisionDetector>();
        object->AddComponent<InvaderProjectile>();
        return object;
    });
}

}  // namespace

// ---- building the scene -------------------------------------------------------------

void VoxelInvadersScene::Build() {
    SceneCamera::Add(kSky, 50.0f, Vector3(0, 0.5f, -20), Vector3(0, 0.5f, 0));
    Kit::Sun(Vector3(40, -20, 0), 0.9f);
    Ref<VoxelParticleSystem> particles = Kit::VoxelParticles(4000, 1.0f, 1.6f);
    // Turns off the downward collision the kit switches on, as this scene has no ground for debris
    // to land on.
    particles->CollideNegativeY = false;

    Ref<GameObject> poolObject = GameObject::Create(poolName);
    // The pool is switched on only after its prefab is set, so it cannot start without one.
    poolObject->SetActive(false);
    poolObject->AddComponent<InvaderProjectilePool>()->projectilePrefab = ShotPrefab();
    poolObject->SetActive(true);

    // Each shield is 24 x 0.1 = 2.4 wide and the centres are 6 apart, which leaves gaps of 3.6 to
    // shoot through.
    for (float x : {-9.0f, -3.0f, 3.0f, 9.0f}) {
        Ref<VoxelVolume> shield =
            Kit::Centred(Kit::Model(ExampleNames::shieldName, 24, 12, 4, 0.1f, ShieldShade));
        shield->transform()->SetPosition(Vector3(x, -4.0f, 0));
        // Has to follow SetPosition, so that the cache matches the shield's place in the row.
        shield->GetCurrentFrame()->UpdateTransformCache();
    }

    Ref<VoxelVolume> ship =
        Kit::Centred(Kit::Model(ExampleNames::playerShipName, 13, 7, 3, 0.12f, ShipShade));
    ship->transform()->SetPosition(Vector3(0, -6.5f, 0));
    ship->gameObject()->AddComponent<InvaderPlayerShip>();

    Ref<GameObject> grid = GameObject::Create(gridName);
    grid->transform()->SetPosition(Vector3(0, 6.0f, 0));
    // Same order as for the pool: the grid gets its prefab while inactive and starts afterwards.
    grid->SetActive(false);
    grid->AddComponent<InvaderGrid>()->invaderPrefab = InvaderPrefab();
    grid->SetActive(true);
}

void VoxelInvadersScene::Register() {
    SceneManager::RegisterScene(sceneName, Build);
}

}  // namespace blockbox
