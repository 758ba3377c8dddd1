// Sections: models; a car; building the scene.
#include "app/voxel/VoxelDriveScene.h"

#include <cstdlib>

#include "app/voxel/ExampleSceneKit.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Camera.h"
#include "game/voxel/engine/VoxelExploder.h"
#include "game/voxel/examples/DemoCarController.h"
#include "game/voxel/examples/ExampleNames.h"

namespace blockbox {
namespace {

using namespace engine;
using Kit = ExampleSceneKit;

const Color kSky(0.56f, 0.82f, 1.0f, 1.0f);
// Side of the meadow in voxels. At 0.5 a voxel that is 48 units, which is why Build puts its
// corner at -24.
constexpr int kMeadow = 96;

// ---- models -------------------------------------------------------------------------

// The car body, 12 x 7 x 20, white so that its paint colour tints it.
bool CarShade(int x, int y, int z, Color32& c) {
    // The chassis leaves the layers z = 0 and z = 19 empty, and the cabin sits on top of it from y
    // = 3. Voxels in neither box are air.
    const bool chassis = y <= 2 && z >= 1 && z <= 18;
    const bool cabin = y >= 3 && y <= 6 && x >= 1 && x <= 10 && z >= 6 && z <= 13;
    if (!(chassis || cabin)) {
        return false;
    }
    // Windows are the outer faces of the cabin at heights 4 and 5 only, so the rows at 3 and 6
    // keep the paint as sill and roof. Lamps sit in the corners of both chassis ends.
    const bool window = cabin && y >= 4 && y <= 5 && (x == 1 || x == 10 || z == 6 || z == 13);
    const bool lamp = chassis && y == 2 && (z == 18 || z == 1) && (x <= 2 || x >= 9);
    if (window) {
        c = Color32(120, 180, 220, 255);
    } else if (lamp) {
        // The front is +z, the end where AddCar places the steering wheels: pale lamps there, red
        // ones at z = 1.
        c = z == 18 ? Color32(255, 250, 200, 255) : Color32(255, 90, 80, 255);
    } else {
        c = (y == 0) ? Color32(200, 200, 210, 255) : Color32(255, 255, 255, 255);
    }
    return true;
}

bool WheelShade(int, int y, int z, Color32& c) {
    // A disc across y and z, the same for both layers of x. With offsets from -2 to 2, a cell such
    // as (2, 1) gives 5 and stays, while the corner (2, 2) gives 8 and goes, leaving 21 of 25
    // cells.
    const int dy = y - 2, dz = z - 2;
    if (dy * dy + dz * dz > 5) {
        return false;
    }
    c = (dy == 0 && dz == 0) ? Color32(200, 200, 210, 255) : Color32(50, 50, 60, 255);
    return true;
}

// Grass with a hedge round its edge that keeps the cars on it.
bool MeadowShade(int x, int y, int z, Color32& c) {
    // A ring three voxels thick, with grass beyond it.
    const auto inRing = [](int v) {
        // With kMeadow at 96 the two bands are voxels 4 to 6 and 89 to 91.
        return (v >= 4 && v < 7) || (v >= kMeadow - 7 && v < kMeadow - 4);
    };
    // Without this limit the bands would run on through the outer four voxels to the edge of the
    // meadow: (5, 2) lies in the x band but outside the ring.
    const bool inside = x >= 4 && z >= 4 && x < kMeadow - 4 && z < kMeadow - 4;
    const bool edge = inside && (inRing(x) || inRing(z));
    // Layer 0 is solid ground everywhere; the layers above it hold only the hedge.
    if (y > 0) {
        if (!edge) {
            return false;
        }
        c = ((x + y + z) % 3 == 0) ? Color32(40, 140, 60, 255) : Color32(56, 160, 70, 255);
        return true;
    }
    // Scatters flowers in a fixed pattern without random numbers: (4, 1) gives 28 + 13 = 41 and
    // gets one. The other ground voxels form a chequer of 4 x 4 squares.
    const bool flower = (x * 7 + z * 13) % 41 == 0;
    c = flower
            ? Color32(255, 214, 40, 255)
            : (((x / 4 + z / 4) % 2 == 0) ? Color32(98, 196, 84, 255) : Color32(118, 210, 96, 255));
    return true;
}

bool RockShade(int x, int y, int z, Color32& c) {
    const int dx = x - 4, dy = y, dz = z - 4;
    // Counting dy twice flattens the dome. Over the centre y = 3 gives 18 and is rock, y = 4 gives
    // 32 and is air, while sideways a distance of 4 gives 16 and still fits.
    if (dx * dx + dy * dy * 2 + dz * dz > 20) {
        return false;
    }
    c = ((x + 2 * y + z) % 4 == 0) ? Color32(150, 150, 165, 255) : Color32(175, 175, 190, 255);
    return true;
}

bool FlagShade(int x, int y, int, Color32& c) {
    // The pole takes the whole column x = 0; the cloth hangs beside it from row 7 upwards.
    if (x == 0) {
        c = Color32(240, 240, 240, 255);
        return true;
    }
    if (y >= 7 && x <= 4) {
        c = Color32(255, 90, 60, 255);
        return true;
    }
    return false;
}

// ---- a car --------------------------------------------------------------------------

// A voxel part of a car: no hitbox of its own, so the car's body keeps one box collider.
void MountOnCar(const Ref<VoxelVolume>& part, const Ref<GameObject>& car, const Vector3& at) {
    // Replaces the volume tag that Model has set.
    part->gameObject()->tag = "Untagged";
    part->Hitbox->SetEnabled(false);
    part->transform()->SetParent(car->transform(), false);
    part->transform()->SetLocalPosition(at);
}

Ref<GameObject> AddCar(const std::string& name, const Vector3& position, float heading,
                       const Color& paint, bool player) {
    Ref<GameObject> car = GameObject::Create(name);
    // The car stays inactive until the end of the function, so its controller does not start
    // before the paint, axles, wheels and exploder are there.
    car->SetActive(false);
    car->transform()->SetPosition(position);
    car->transform()->SetRotation(Quaternion::Euler(0, heading, 0));
    Ref<BoxCollider> box = car->AddComponent<BoxCollider>();
    box->SetSize(Vector3(1.6f, 0.5f, 2.8f));
    Ref<Rigidbody> body = car->AddComponent<Rigidbody>();
    body->SetMass(800.0f);
    // Toy speed: the drag caps it at a few metres a second.
    body->SetDrag(0.6f);

    Ref<VoxelVolume> shell =
        Kit::Centred(Kit::Model(ExampleNames::carBody, 12, 7, 20, 0.15f, CarShade));
    MountOnCar(shell, car, Vector3(0, 0.3f, 0));

    Ref<DemoCarController> controller = car->AddComponent<DemoCarController>();
    controller->bodyColour = paint;
    controller->playerControlled = player;
    controller->torqueLimit = player ? 500.0f : 320.0f;
    controller->steerLimit = 28.0f;
    const char* names[4] = {ExampleNames::frontWheelLeft, ExampleNames::frontWheelRight,
                            "WheelRearLeft", "WheelRearRight"};
    for (int i = 0; i < 4; ++i) {
        // The wheels come in the order front left, front right, rear left, rear right: even
        // indices are left, the first two are front.
        const float x = (i % 2 == 0) ? -0.85f : 0.85f;
        const float z = i < 2 ? 1.0f : -1.0f;
        Ref<GameObject> wheelObject = GameObject::Create(std::string(names[i]) + "Collider");
        wheelObject->transform()->SetParent(car->transform(), false);
        wheelObject->transform()->SetLocalPosition(Vector3(x, -0.15f, z));
        Ref<WheelCollider> wheel = wheelObject->AddComponent<WheelCollider>();
        wheel->radius = 0.35f;
        wheel->suspensionDistance = 0.3f;
        wheel->suspensionSpring = {20000.0f, 2500.0f, 0.5f};
        // Five voxels of 0.14 make a wheel 0.7 across, matching the collider radius of 0.35.
        // Change one with the other.
        Ref<VoxelVolume> model = Kit::Centred(Kit::Model(names[i], 2, 5, 5, 0.14f, WheelShade));
        MountOnCar(model, car, Vector3(x, -0.15f, z));
        // An axle needs both wheels, so it is made on the right one, when the left already exists:
        // i = 1 gives the steering front axle, i = 3 the driven rear axle. The reference into
        // axles is used only in this pass, since a later emplace_back may move the elements.
        if (i % 2 == 1) {
            CarAxle& axle = controller->axles.emplace_back();
            // The left collider is found by the name it was given one pass earlier, so the
            // "Collider" suffix must be the same in both places.
            Ref<WheelCollider> left = car->transform()
                                          ->Find(std::string(names[i - 1]) + "Collider")
                                          ->GetComponent<WheelCollider>();
            axle.leftWheel = left;
            axle.rightWheel = wheel;
            axle.hasSteering = i < 2;
            axle.hasMotor = i >= 2;
        }
    }
    Ref<GameObject> exploderObject = GameObject::Create(ExampleNames::carExploder);
    exploderObject->transform()->SetParent(car->transform(), false);
    Ref<VoxelExploder> exploder = exploderObject->AddComponent<VoxelExploder>();
    exploder->ExplosionRadius = 0.8f;
    exploder->TargetMode = VoxelExploder::OtherRoots;
    exploder->ParticleVelocity = 2.0f;
    // The chase camera is a child of the car and so moves and turns with it, 3 above and 6.5
    // behind, looking 20 degrees down. A second car built as player would add a second MainCamera.
    if (player) {
        Ref<GameObject> cameraObject = GameObject::Create(ExampleNames::carCamera);
        cameraObject->tag = "MainCamera";
        Ref<Camera> camera = cameraObject->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = kSky;
        camera->fieldOfView = 55.0f;
        cameraObject->transform()->SetParent(car->transform(), false);
        cameraObject->transform()->SetLocalPosition(Vector3(0, 3.0f, -6.5f));
        cameraObject->transform()->SetLocalRotation(Quaternion::Euler(20, 0, 0));
    }
    car->SetActive(true);
    return car;
}

}  // namespace

// ---- building the scene -------------------------------------------------------------

void VoxelDriveScene::Build() {
    Kit::Sun(Vector3(50, -30, 0), 0.85f);
    Kit::VoxelParticles(3000, 0.8f, 2.0f);

    Ref<VoxelVolume> meadow = Kit::Model("Meadow", kMeadow, 3, kMeadow, 0.5f, MeadowShade);
    meadow->SetCollisionMode(2);
    // The pivot is left uncentred here, so this places the corner. One voxel is 0.5 high, which
    // puts the top of the grass at y = 0 and the top of the hedge at y = 1.
    meadow->transform()->SetPosition(Vector3(-24, -0.5f, -24));
    // Refreshed after the move, so that the cache holds the meadow's final place.
    meadow->GetCurrentFrame()->UpdateTransformCache();

    const Vector3 rocks[] = {{4, 0, 9},    {-7, 0, 6},  {9, 0, -4},
                             {-10, 0, -9}, {1, 0, -12}, {14, 0, 12}};
    for (const Vector3& at : rocks) {
        Ref<VoxelVolume> rock =
            Kit::Centred(Kit::Model(ExampleNames::propTargetA, 9, 5, 9, 0.25f, RockShade), true);
        rock->SetCollisionMode(2);
        rock->transform()->SetPosition(at);
        rock->GetCurrentFrame()->UpdateTransformCache();
    }
    const Vector3 flags[] = {{12, 0, 14}, {-14, 0, 12}, {-12, 0, -14}, {14, 0, -12}};
    for (const Vector3& at : flags) {
        Ref<VoxelVolume> flag = Kit::Model("Flag", 5, 11, 1, 0.15f, FlagShade);
        // The waypoint tag takes the place of the volume tag set by Model.
        flag->gameObject()->tag = ExampleNames::waypointTag;
        flag->transform()->SetPosition(at);
    }
    // Cars start with their origin 1 above the grass and settle onto their wheels. Only this one
    // is built as the player's.
    AddCar(playerCarName, Vector3(0, 1.0f, -4), 0.0f, Color(1.0f, 0.35f, 0.3f, 1.0f), true);
    AddCar("BlueCar", Vector3(-13, 1.0f, -15), 270.0f, Color(0.35f, 0.6f, 1.0f, 1.0f), false);
    AddCar("YellowCar", Vector3(13, 1.0f, 15), 90.0f, Color(1.0f, 0.85f, 0.25f, 1.0f), false);
}

void VoxelDriveScene::Register() {
    SceneManager::RegisterScene(sceneName, Build);
}

}  // namespace blockbox
