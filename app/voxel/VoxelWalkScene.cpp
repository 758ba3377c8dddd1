// Sections: the island; the figure; the signpost and the wall; building the scene.
#include "app/voxel/VoxelWalkScene.h"

#include <cmath>
#include <cstdlib>

#include "app/SceneCamera.h"
#include "app/voxel/ExampleSceneKit.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/voxel/engine/VoxelExploder.h"
#include "game/voxel/engine/VoxelFrameAnimator.h"
#include "game/voxel/examples/DelayedChildReveal.h"
#include "game/voxel/examples/DemoCameraRig.h"
#include "game/voxel/examples/DemoExplodingProp.h"
#include "game/voxel/examples/ExampleNames.h"
#include "game/voxel/examples/TapToExplode.h"
#include "game/voxel/examples/VoxelCharacterWalker.h"

namespace blockbox {
namespace {

using namespace engine;
using Kit = ExampleSceneKit;

const Color kSky(0.56f, 0.82f, 1.0f, 1.0f);
// World size of one island voxel: a terrace step rises 0.5 and the hedge stands 1.0 above its
// ground.
constexpr float kGroundVoxel = 0.5f;
constexpr int kGround = 48;
// The signpost's children, as the reveal's path names them.
constexpr const char* kPoleName = "Pole";
// The flag is a child of the pole, so its path below the signpost is Pole/Flag. Renaming either
// constant changes that path.
constexpr const char* kFlagName = "Flag";

// ---- the island ---------------------------------------------------------------------

// A thick island (a burst never reaches through) with terraces of one voxel each,
// rising towards the back corner.
constexpr int kIslandBase = 5;
constexpr int kIslandTop = 9;

// Gives the number of solid layers in a column, so the surface voxel is at y = height - 1. The
// height is 9 within 5 voxels of (34, 34) and drops by one for each further 5 voxels, down to 5.
// At a distance of 12, hill is 2.6, which floors to 2 and gives 7. At the peak the sum would be
// 10, so the upper clamp is needed there.
int IslandHeight(int x, int z) {
    const float dx = static_cast<float>(x - 34), dz = static_cast<float>(z - 34);
    const float hill = 5.0f - std::sqrt(dx * dx + dz * dz) / 5.0f;
    return std::max(kIslandBase,
                    std::min(kIslandTop, static_cast<int>(std::floor(hill)) + kIslandBase));
}

// A hedge two voxels high runs round the edge: too tall to step over.
bool IsHedge(int x, int z) {
    return x < 2 || z < 2 || x >= kGround - 2 || z >= kGround - 2;
}

// Returns whether the voxel is solid, and sets the colour when it is. The model is made kIslandTop
// + 2 layers high, which leaves room for the hedge above the ground.
bool IslandShade(int x, int y, int z, Color32& c) {
    const int ground = IslandHeight(x, z);
    // This has to come before the test against the ground height, which would otherwise reject
    // both hedge layers as air.
    if (IsHedge(x, z) && y >= ground && y < ground + 2) {
        c = ((x + y + z) % 3 == 0) ? Color32(40, 140, 60, 255) : Color32(56, 160, 70, 255);
        return true;
    }
    const int top = ground;
    if (y >= top) {
        return false;
    }
    // Just the surface layer is grass, in patches of 3 x 3 voxels with scattered flowers: column
    // (10, 6) gives 70 + 78 = 148 = 4 x 37, so it is a flower. The layers below alternate between
    // two browns, which show where the island is cut open.
    if (y == top - 1) {
        const bool flower = (x * 7 + z * 13) % 37 == 0;
        c = flower ? Color32(255, 214, 40, 255)
                   : (((x / 3 + z / 3) % 2 == 0) ? Color32(98, 196, 84, 255)
                                                 : Color32(118, 210, 96, 255));
    } else {
        c = (y % 2 == 0) ? Color32(170, 120, 70, 255) : Color32(150, 104, 60, 255);
    }
    return true;
}

// ---- the figure ---------------------------------------------------------------------

// 8 x 16 x 6 voxels of 0.1; `leg` swings the legs and arms (-1, 0 or 1).
bool FigureShade(int x, int y, int z, Color32& c, int swing, bool limbs) {
    // The limbs and the rest of the body come from the same function but go into separate models,
    // chosen by `limbs`, so the two can run different frames. Legs end at y 5 and the torso starts
    // at y 6, so they meet without overlapping.
    const bool legLeft = x >= 1 && x <= 3 && y <= 5;
    const bool legRight = x >= 4 && x <= 6 && y <= 5;
    // With swing 1 the left leg fills z 3 to 4 and the right leg z 1 to 2. With 0 both stand at z
    // 2 to 3.
    const int legZ = 2 + (legLeft ? swing : -swing);
    const bool leg = (legLeft || legRight) && z >= legZ && z <= legZ + 1;
    const bool armLeft = x == 0 && y >= 7 && y <= 10;
    const bool armRight = x == 7 && y >= 7 && y <= 10;
    // Arms take the opposite sign to the leg on their own side: with swing 1 the left arm is at z
    // 1 to 2 while the left leg is at z 3 to 4.
    const int armZ = 2 + (armLeft ? -swing : swing);
    const bool arm = (armLeft || armRight) && z >= armZ && z <= armZ + 1;
    if (limbs) {
        if (leg) {
            c = y <= 1 ? Color32(90, 60, 40, 255) : Color32(60, 90, 200, 255);
            return true;
        }
        if (arm) {
            c = y <= 7 ? Color32(255, 210, 170, 255) : Color32(250, 120, 60, 255);
            return true;
        }
        return false;
    }
    const bool torso = x >= 1 && x <= 6 && y >= 6 && y <= 10 && z >= 1 && z <= 4;
    const bool head = x >= 2 && x <= 5 && y >= 11 && y <= 14 && z >= 1 && z <= 4;
    if (torso) {
        c = Color32(250, 120, 60, 255);
        return true;
    }
    if (head) {
        // The eyes are on the z = 4 face of the head, so the figure looks along +z.
        const bool eye = z == 4 && y == 13 && (x == 3 || x == 4);
        c = eye ? Color32(40, 40, 60, 255) : Color32(255, 210, 170, 255);
        return true;
    }
    return false;
}

// Builds the stride as forward, middle, back, middle, so the loop passes through the middle pose
// in both directions. Four frames at 0.08 match the body's two at 0.16, which keeps the bob in
// step with the legs.
Ref<VoxelFrameAnimator> AddLimbs(const Ref<Transform>& walker) {
    auto frame = [](int swing) {
        // Captures swing by value, because the returned shader outlives the call to frame.
        return [swing](int x, int y, int z, Color32& c) {
            return FigureShade(x, y, z, c, swing, true);
        };
    };
    Ref<VoxelVolume> limbs = Kit::Model("Limbs", 8, 16, 6, 0.1f, frame(1));
    Kit::AddFrame(limbs, frame(0));
    Kit::AddFrame(limbs, frame(-1));
    Kit::AddFrame(limbs, frame(0));
    // Half of 8 x 0.1 and half of 6 x 0.1: the middle of the footprint at foot level. The body
    // uses the same pivot, so the two models line up under the walker.
    limbs->Pivot = Vector3(0.4f, 0.0f, 0.3f);
    limbs->UpdatePivot();
    limbs->transform()->SetParent(walker, false);
    Ref<VoxelFrameAnimator> animator = limbs->gameObject()->AddComponent<VoxelFrameAnimator>();
    animator->Interval = 0.08f;
    animator->PlayOnAwake = false;
    return animator;
}

Ref<GameObject> AddWalker(const Vector3& at) {
    Ref<GameObject> walker = GameObject::Create(VoxelWalkScene::walkerName);
    // The walker stays inactive while its children and animator references are put in place, and
    // is switched on as the last step.
    walker->SetActive(false);
    walker->transform()->SetPosition(at);
    Ref<VoxelVolume> body = Kit::Model(
        "Figure", 8, 16, 6, 0.1f,
        [](int x, int y, int z, Color32& c) { return FigureShade(x, y, z, c, 0, false); });
    body->Pivot = Vector3(0.4f, 0.0f, 0.3f);
    body->UpdatePivot();
    body->transform()->SetParent(walker->transform(), false);
    // The body bobs between two frames while walking, the limbs swing through four.
    Kit::AddFrame(body, [](int x, int y, int z, Color32& c) {
        // The second frame is the same body one voxel higher. The head's top row moves from y 14
        // to y 15, the last row the 16-high model has.
        return y > 0 && FigureShade(x, y - 1, z, c, 0, false);
    });
    Ref<VoxelFrameAnimator> bob = body->gameObject()->AddComponent<VoxelFrameAnimator>();
    bob->Interval = 0.16f;
    bob->PlayOnAwake = false;

    // A 6 x 6 brim with a 4 x 4 top of two layers, the lower one a yellow band. Its name comes
    // from the reveal's path constant, so it must not be replaced by a free choice of name.
    Ref<VoxelVolume> hat =
        Kit::Model(ExampleNames::revealPathA, 6, 3, 6, 0.1f, [](int x, int y, int z, Color32& c) {
            const bool brim = y == 0;
            const bool top = y >= 1 && x >= 1 && x <= 4 && z >= 1 && z <= 4;
            if (!(brim || top)) {
                return false;
            }
            c = y == 1 ? Color32(255, 214, 40, 255) : Color32(226, 52, 48, 255);
            return true;
        });
    hat->Pivot = Vector3(0.3f, 0.0f, 0.3f);
    hat->UpdatePivot();
    hat->transform()->SetParent(walker->transform(), false);
    // The head's top row is y 14, so the head ends at 15 x 0.1 = 1.5, where the brim rests. The
    // hat's centred pivot puts it over the middle of the head.
    hat->transform()->SetLocalPosition(Vector3(0, 1.5f, 0.0f));
    // Hidden from the start; the reveal component added to the walker below shows it later.
    hat->gameObject()->SetActive(false);

    Ref<VoxelCharacterWalker> walk = walker->AddComponent<VoxelCharacterWalker>();
    walk->primaryAnimator = AddLimbs(walker->transform());
    walk->secondaryAnimator = bob;
    walker->AddComponent<DelayedChildRevealA>();
    walker->SetActive(true);
    return walker;
}

// ---- the signpost and the wall ------------------------------------------------------

void AddSignpost(const Vector3& at) {
    Ref<GameObject> post = GameObject::Create("Signpost");
    post->transform()->SetPosition(at);
    Ref<VoxelVolume> pole = Kit::Model(kPoleName, 1, 24, 1, 0.1f, [](int, int, int, Color32& c) {
        c = Color32(240, 240, 240, 255);
        return true;
    });
    pole->gameObject()->tag = "Untagged";
    pole->transform()->SetParent(post->transform(), false);
    auto flag = [](int wave) {
        return [wave](int x, int y, int, Color32& c) {
            // Pairs of columns are raised by 0 or 1 voxel in turn. Wave 0 leaves columns 0 and 1
            // low and lifts 2 and 3; wave 2 does the reverse, so switching frames makes the cloth
            // ripple. Five rows of cloth plus the shift fill the six rows of the model.
            const int shift = ((x + wave) / 2) % 2;
            if (y < shift || y > 4 + shift) {
                return false;
            }
            c = ((x + y) % 2 == 0) ? Color32(255, 90, 60, 255) : Color32(255, 255, 255, 255);
            return true;
        };
    };
    Ref<VoxelVolume> cloth = Kit::Model(kFlagName, 8, 6, 1, 0.1f, flag(0));
    Kit::AddFrame(cloth, flag(2));
    cloth->gameObject()->tag = "Untagged";
    cloth->transform()->SetParent(pole->transform(), false);
    // One pole voxel to the side, and 1.8 + 6 x 0.1 = 2.4 puts the flag's top level with the top
    // of the 24-voxel pole.
    cloth->transform()->SetLocalPosition(Vector3(0.1f, 1.8f, 0));
    Ref<VoxelFrameAnimator> waving = cloth->gameObject()->AddComponent<VoxelFrameAnimator>();
    waving->Interval = 0.25f;
    cloth->gameObject()->SetActive(false);
    post->AddComponent<DelayedChildRevealB>()->revealDelay = 1.0f;
}

void AddWallAndRocket(const Vector3& wallAt) {
    Ref<VoxelVolume> wall = Kit::Model(
        ExampleNames::propTargetB, 4, 20, 24, 0.25f, [](int x, int y, int z, Color32& c) {
            // The wall is solid and just its colour varies. In the lower two rows of each four the
            // shade alternates every two voxels along z; in the upper two it changes by row. The
            // second test darkens every third voxel along the diagonal.
            c = ((y + (z / 2) * ((y / 2) % 2 == 0 ? 1 : 0)) % 2 == 0 && (x + z) % 3 != 0)
                    ? Color32(230, 200, 160, 255)
                    : Color32(205, 175, 140, 255);
            return true;
        });
    wall->SetCollisionMode(2);
    wall->transform()->SetPosition(wallAt);
    // Done after SetPosition, so the cache is refreshed with the wall at its final place.
    wall->GetCurrentFrame()->UpdateTransformCache();

    Ref<VoxelVolume> rocket =
        Kit::Model("DrillRocket", 3, 3, 8, 0.12f, [](int x, int y, int z, Color32& c) {
            // The last layer keeps its centre voxel alone, which gives the rocket a point at +z.
            if (z == 7 && (x != 1 || y != 1)) {
                return false;
            }
            c = z >= 6 ? Color32(255, 214, 40, 255)
                       : (z == 0 ? Color32(255, 120, 40, 255) : Color32(240, 240, 250, 255));
            return true;
        });
    rocket->gameObject()->tag = "Untagged";
    Ref<GameObject> prop = rocket->gameObject();
    prop->SetActive(false);
    // The wall is 5 high and 6 long, so the rocket starts level with its middle along z, 3.5 up
    // and 14 units away on the -x side. The turn by 90 degrees below points its +z nose along +x,
    // at the wall.
    prop->transform()->SetPosition(wallAt + Vector3(-14.0f, 3.5f, 3.0f));
    prop->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    // The model's own size: 3 x 0.12 across and 8 x 0.12 long. Change it together with the voxel
    // counts.
    prop->AddComponent<BoxCollider>()->SetSize(Vector3(0.36f, 0.36f, 0.96f));
    Ref<Rigidbody> body = prop->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    Ref<VoxelExploder> drill = prop->AddComponent<VoxelExploder>();
    drill->ExplosionRadius = 0.9f;
    drill->TargetMode = VoxelExploder::OtherRoots;
    drill->ParticleVelocity = 3.0f;
    Ref<AudioClip> thud = AudioClip::Create(ExampleNames::propHitSound, 2205, 1, 22050);
    std::vector<float> samples(2205);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float t = static_cast<float>(i) / 22050.0f;
        // A 90 Hz tone that fades in a straight line. 2205 samples at 22050 Hz last 0.1 s, and 1 -
        // 10t reaches zero just there, so a different clip length needs a different factor.
        samples[i] = 0.6f * std::sin(t * 2.0f * 3.14159265f * 90.0f) * (1.0f - t * 10.0f);
    }
    thud->SetData(samples, 0);
    prop->AddComponent<AudioSource>()->clip = thud;
    prop->AddComponent<DemoExplodingProp>();
    prop->SetActive(true);
}

}  // namespace

// ---- building the scene -------------------------------------------------------------

void VoxelWalkScene::Build() {
    Kit::Sun(Vector3(50, -30, 0), 0.85f);
    Ref<VoxelParticleSystem> particles = Kit::VoxelParticles(3000, 0.8f, 2.0f);
    particles->CollideNegativeY = true;

    Ref<VoxelVolume> island =
        Kit::Model("Island", kGround, kIslandTop + 2, kGround, kGroundVoxel, IslandShade);
    island->SetCollisionMode(2);
    // Half the island's width, 48 x 0.5 / 2 = 12, which centres it on the origin in x and z.
    const float half = kGround * kGroundVoxel * 0.5f;
    island->transform()->SetPosition(Vector3(-half, 0, -half));
    island->GetCurrentFrame()->UpdateTransformCache();
    const float groundTop = kGroundVoxel * kIslandBase;  // the lowest terrace

    // World (-4, -6) is column (16, 12), about 28 voxels from the peak, so the ground there is
    // five layers high and the feet start on it at 2.5.
    Ref<GameObject> walker = AddWalker(Vector3(-4.0f, groundTop, -6.0f));
    AddSignpost(Vector3(-1.0f, groundTop, -3.0f));
    AddWallAndRocket(Vector3(-9.0f, groundTop, 2.0f));

    Ref<Camera> camera = SceneCamera::Add(kSky, 40.0f, Vector3(-4, 12, -18), Vector3(-4, 0, -6));
    camera->orthographic = true;
    camera->orthographicSize = 7.0f;
    Ref<DemoCameraRig> rig = camera->gameObject()->AddComponent<DemoCameraRig>();
    rig->followTarget = walker->transform();
    rig->frontOffset = Vector3(0, 14, -14);
    // 9.9 on both axes is about 14 along the diagonal, the same ground distance and height as the
    // front offset, so both views look down equally steeply.
    rig->cornerOffset = Vector3(-9.9f, 14, -9.9f);
    rig->frontMin = Vector3(-10, 8, -30);
    rig->frontMax = Vector3(10, 20, 0);
    rig->cornerMin = Vector3(-30, 8, -30);
    rig->cornerMax = Vector3(10, 20, 10);
    camera->gameObject()->AddComponent<TapToExplode>();
}

void VoxelWalkScene::Register() {
    // Hands over Build as a function; nothing is created until the scene is asked for by name.
    SceneManager::RegisterScene(sceneName, Build);
}

}  // namespace blockbox
