/*
 * Builds a complete build screen in code, so tests can point at known pixels and voxels without a
 * scene file. Make creates the persistent controller, then the camera and model, then the canvas
 * areas, and last the workshop object that ties them together. Components that need references are
 * added to inactive objects and switched on once wired. MakeParts serves both the model and the
 * creature entry, which keeps their part sizes equal. ScreenPointOf and FrontFace turn voxel
 * positions into world and screen points, and rely on the view area starting at the canvas origin.
 */
#include "tests/game/voxel/maker/WorkshopRig.h"

#include "engine/core/Engine.h"
#include "engine/core/LayerMask.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/levels/LevelNames.h"
#include "game/voxel/maker/AnimatedCreature.h"
#include "game/voxel/maker/CameraPreviewPanel.h"
#include "game/voxel/maker/MakerNames.h"

using namespace engine;
using namespace blockbox;

namespace makertest {

const char* const WorkshopRig::partNames[2] = {"Lower", "Upper"};
const Color WorkshopRig::paletteLeft(0, 1, 0, 1);
const Color WorkshopRig::paletteRight(0, 0, 1, 1);

namespace {

// Both anchors sit at the parent's lower left corner, so the size delta is the full size and the
// anchored position is measured from that corner. The palette, centred on (140, 90) with size (40,
// 60), covers x 120 to 160 and y 60 to 120.
Ref<RectTransform> Area(const Ref<Transform>& canvas, const char* name, Vector2 centre,
                        Vector2 size) {
    Ref<GameObject> object = GameObject::Create(name);
    object->transform()->SetParent(canvas, false);
    Ref<RectTransform> rect = RectTransform::Ensure(*object);
    rect->SetAnchorMin(Vector2(0, 0));
    rect->SetAnchorMax(Vector2(0, 0));
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(centre);
    return rect;
}

// The entry the persistent controller spawns: an animated creature over parts like the
// rig's, with a two-node rig.
Ref<Prefab> EntryPrefab() {
    // Made on first use and then shared by every rig in the process.
    static Ref<Prefab> prefab = New<Prefab>("TestEntry", [] {
        Ref<GameObject> entry = GameObject::Create("TestEntry");
        Ref<GameObject> holder = GameObject::Create("Holder");
        // Under an inactive holder the creature stays inactive while it is put together, so its
        // modelRoot can be assigned last.
        holder->SetActive(false);
        holder->transform()->SetParent(entry->transform(), false);
        Ref<GameObject> object = GameObject::Create(MakerNames::creatureObjectName);
        object->transform()->SetParent(holder->transform(), false);
        Ref<AnimatedCreature> creature = object->AddComponent<AnimatedCreature>();
        Ref<GameObject> modelRoot = GameObject::Create("ModelRoot");
        modelRoot->transform()->SetParent(object->transform(), false);
        for (const Ref<VoxelVolume>& part :
             WorkshopRig::MakeParts(modelRoot->transform(), 2, false)) {
            // MakeParts returns filled parts. The entry needs only their sizes, so the voxels are
            // cleared and the chunks made again to match.
            part->GetCurrentFrame()->InitialiseEmpty();
            part->CreateChunks();
        }
        creature->modelRoot = modelRoot;
        return entry;
    });
    return prefab;
}

}  // namespace

// The count may be at most 2, because partNames has two entries. Each part is finished, chunks
// included, before the next one starts.
std::vector<Ref<VoxelVolume>> WorkshopRig::MakeParts(const Ref<Transform>& root, int count,
                                                     bool colliders) {
    std::vector<Ref<VoxelVolume>> made;
    for (int i = 0; i < count; ++i) {
        Ref<VoxelVolume> part = VoxelVolume::Create(partNames[i]);
        part->XSize = partX;
        part->YSize = partY;
        part->ZSize = partZ;
        // One chunk of 8 holds a whole 8 x 4 x 8 part.
        part->XChunkSize = part->YChunkSize = part->ZChunkSize = 8;
        part->VoxelSize = voxelSize;
        // Set before CreateChunks below, so the chunks are made with the collision settings
        // already in place.
        if (colliders) {
            part->CollisionMode = 2;
            part->ChunkLayer = MakerNames::modelLayer;
        }
        part->AddFrame(0);
        part->transform()->SetParent(root, false);
        // Each part is 4 x 0.25 = 1 unit high, so part 1 sits at y 1, right on top of part 0. The
        // -1 in x and z centres the 2 unit wide footprint on the root.
        part->transform()->SetLocalPosition(Vector3(-1.0f, i * partY * voxelSize, -1.0f));
        VoxelFrame& frame = *part->GetCurrentFrame();
        for (int z = 0; z < partZ; ++z) {
            for (int y = 0; y < partY; ++y) {
                for (int x = 0; x < partX; ++x) {
                    // The lower part leaves its z = 0 layer unset, so 8 x 4 = 32 of its 256 voxels
                    // stay as AddFrame made them.
                    if (i == 1 || z > 0) {
                        // x varies fastest, then y, then z: voxel (2, 1, 3) is at index 2 + 8 * (1
                        // + 4 * 3) = 106.
                        frame.Voxels[x + partX * (y + partY * z)] = Voxel(
                            VoxelState::Active, Voxel::defaultValue, Color32(250, 200, 40, 255));
                    }
                }
            }
        }
        part->CreateChunks();
        made.push_back(part);
    }
    return made;
}

WorkshopRig WorkshopRig::Make(int partCount) {
    WorkshopRig rig;
    LayerMask::SetLayerName(MakerNames::modelLayer, MakerNames::partKeyPrefix);

    Ref<GameObject> persistentObject = GameObject::Create(LevelNames::persistentObjectName);
    // Kept inactive until the entry prefab is assigned, since the controller spawns from it.
    persistentObject->SetActive(false);
    rig.persistent = persistentObject->AddComponent<PersistentController>();
    rig.persistent->entryPrefab = EntryPrefab();
    persistentObject->SetActive(true);

    Ref<GameObject> cameraObject = GameObject::Create("ViewCamera");
    rig.camera = cameraObject->AddComponent<Camera>();
    rig.camera->clearFlags = CameraClearFlags::SolidColor;
    rig.camera->backgroundColor = Color(0.8f, 0.9f, 1.0f, 1.0f);
    rig.camera->fieldOfView = 40.0f;
    // The same size as the view area below, which is what makes a texel match a screen pixel.
    rig.camera->targetTexture = New<RenderTexture>(120, 120);
    // Level with the middle of the 2 unit high model. The front faces at z = -1 are 5 units away,
    // where a 40 degree view spans about 3.64 units, so a voxel is roughly 8 pixels wide.
    cameraObject->transform()->SetPosition(Vector3(0, 1, -6));
    cameraObject->transform()->LookAt(Vector3(0, 1, 0));
    rig.orbit = cameraObject->AddComponent<ModelOrbitCamera>();
    Ref<GameObject> target = GameObject::Create("Target");
    target->transform()->SetPosition(Vector3(0, 1, 0));
    rig.orbit->target = target->transform();
    // Equal to the distance from the camera position above to the target, so the orbit agrees with
    // where the camera already stands.
    rig.orbit->distance = 6.0f;

    rig.modelRoot = GameObject::Create("ModelRoot");
    rig.parts = MakeParts(rig.modelRoot->transform(), partCount, true);

    Ref<GameObject> canvasObject = GameObject::Create("Canvas");
    rig.canvas = canvasObject->AddComponent<Canvas>();
    const Ref<Transform> root = canvasObject->transform();
    Ref<RectTransform> view = Area(root, "View", Vector2(60, 60), Vector2(120, 120));
    view->gameObject()->AddComponent<RawImage>()->texture = rig.camera->targetTexture;
    Ref<RectTransform> palette = Area(root, "Palette", Vector2(140, 90), Vector2(40, 60));
    Ref<Texture2D> paletteTexture = New<Texture2D>(8, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Columns 0 to 3 are green and 4 to 7 blue. Stretched over the 40 unit wide palette,
            // the colours meet at x 140.
            paletteTexture->SetPixel(x, y, x < 4 ? paletteLeft : paletteRight);
        }
    }
    // SetPixel changes only the copy in memory; Apply passes the pixels on for drawing.
    paletteTexture->Apply();
    palette->gameObject()->AddComponent<Image>()->sprite =
        Sprite::Create(paletteTexture, Rect(0, 0, 8, 4), Vector2(0.5f, 0.5f));
    Ref<RectTransform> toolbar = Area(root, "Toolbar", Vector2(140, 30), Vector2(40, 60));

    Ref<GameObject> object = GameObject::Create("Workshop");
    // The controller, gallery and preview panel share this object, and it is switched on only
    // after all their references are set.
    object->SetActive(false);
    rig.controller = object->AddComponent<VoxelBuildController>();
    rig.controller->viewCamera = rig.camera;
    rig.controller->viewArea = view;
    rig.controller->paletteArea = palette;
    rig.controller->blockingArea = toolbar;
    rig.pointer = GameObject::Create("Pointer")->transform();
    rig.controller->pointerObject = rig.pointer;
    rig.controller->colourMarker = GameObject::Create("Marker")->transform();
    rig.controller->canvas = rig.canvas;
    rig.controller->modelRoot = rig.modelRoot;
    rig.gallery = object->AddComponent<CreationsGallery>();
    // The same root the controller edits, so what the gallery saves is the model being painted.
    rig.gallery->modelRoot = rig.modelRoot;
    rig.gallery->thumbnailCamera = rig.camera;
    rig.gallery->thumbnailTexture = rig.camera->targetTexture;
    rig.gallery->previewPanel = object->AddComponent<CameraPreviewPanel>();
    object->SetActive(true);
    Player::Run(1, 1.0f / 60.0f);
    return rig;
}

// The view area starts at (0, 0) and matches the texture's size, so the camera's pixel needs no
// offset or scaling. The depth is dropped. The orbit target (0, 1, 0) gives (60, 60, 0) until the
// camera moves.
Vector3 WorkshopRig::ScreenPointOf(const Vector3& world) const {
    const Vector3 p = camera->WorldToScreenPoint(world);
    return Vector3(p.x, p.y, 0);
}

// The half voxel centres the point in x and y, while z stays on the near side. FrontFace(1, 1, 1,
// 0) is (-0.625, 1.375, -1). In the lower part, use z = 1 to reach a filled voxel, as its z = 0
// layer is empty.
Vector3 WorkshopRig::FrontFace(int part, int x, int y, int z) const {
    return parts[part]->transform()->TransformPoint(
        Vector3((x + 0.5f) * voxelSize, (y + 0.5f) * voxelSize, z * voxelSize));
}

}  // namespace makertest
