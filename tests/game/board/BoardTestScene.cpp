/*
 * Builds a small board world in code, so that board tests can run the real components without
 * asset files. The constructor empties the world, creates the tagged objects the components look
 * up, makes a prefab for each kind but the free piece, and points the shared BoardLinks at its own
 * fields before running one frame. Tests then place pieces, step the player and count what carries
 * a tag. World and links are global, so one scene should live at a time, and the destructor clears
 * both.
 */
#include "tests/game/board/BoardTestScene.h"

#include "engine/mesh/MeshFilter.h"
#include "engine/mesh/PrimitiveMeshes.h"
#include "engine/physics/MeshCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "game/board/AttachRules.h"
#include "game/board/BoardLinks.h"
#include "game/board/BoardObjectNames.h"
#include "game/board/BuildPiece.h"
#include "game/board/PieceAttacher.h"
#include "game/board/PieceFacePicker.h"
#include "game/board/PieceFaceTexture.h"
#include "game/board/PieceKinds.h"
#include "game/board/PieceParts.h"
#include "game/board/PieceViewCheck.h"
#include "game/foundation/AnimatorDriver.h"
#include "game/foundation/FeedbackPopup.h"
#include "game/foundation/FlyToAndScale.h"
#include "game/foundation/MoveToTarget.h"
#include "game/foundation/ScalePulse.h"
#include "game/foundation/ZoomCapTarget.h"
#include "game/foundation/ZoomLimitTarget.h"

namespace boardtest {
namespace {

using namespace engine;
using blockbox::BoardNames;
using N = blockbox::BoardObjectNames;

// Takes the zoom calls on the manager object and writes the last limit into the scene, where a
// test can read it.
class FakeZoomControls : public Behaviour,
                         public blockbox::ZoomLimitTarget,
                         public blockbox::ZoomCapTarget {
public:
    // Points at a field of the scene and is set only after AddComponent returns, hence the null
    // check in the setter.
    int* limit = nullptr;
    void SetZoomLimit(int value) override {
        if (limit)
            *limit = value;
    }
    void SetZoomCap(int) override {}
};

// Stand-ins for the HUD controls the editor state disables while a panel is open; it finds
// them by their type names.
class HudModeButton : public Behaviour {};
class HudSkinButton : public Behaviour {};

// The builder runs later, whenever the prefab is made into an object, and keeps only the pointer
// to the name. The name must outlive the prefab, as the string literals passed here do.
Ref<Prefab> MarkerPrefab(const char* name) {
    return New<Prefab>(name, [name] {
        Ref<GameObject> marker = GameObject::Create(name);
        marker->tag = N::faceMarkerTag;
        return marker;
    });
}

Ref<GameObject> Child(const Ref<GameObject>& parent, const std::string& name) {
    Ref<GameObject> child = GameObject::Create(name);
    // With false the child keeps its local values, so it sits at the parent's origin and takes on
    // the parent's scale.
    child->transform()->SetParent(parent->transform(), false);
    return child;
}

void AddMesh(const Ref<GameObject>& object, const Vector3& half) {
    object->AddComponent<MeshFilter>()->SetSharedMesh(BoxMesh(half));
    object->AddComponent<MeshRenderer>();
}

}  // namespace

Ref<Mesh> BoxMesh(const Vector3& half) {
    Ref<Mesh> mesh = PrimitiveMeshes::Create(PrimitiveType::Cube);
    std::vector<Vector3> vertices = mesh->vertices();
    for (Vector3& v : vertices) {
        // The cube's corners lie at 0.5 from its centre, so doubling and multiplying by the half
        // size puts them at that half size: 0.5 * 2 * 1.25 = 1.25.
        v = Vector3(v.x * 2.0f * half.x, v.y * 2.0f * half.y, v.z * 2.0f * half.z);
    }
    mesh->SetVertices(std::move(vertices));
    // The bounds would otherwise still describe the unit cube.
    mesh->RecalculateBounds();
    return mesh;
}

Vector3 BuiltScale(int kind) {
    return blockbox::AttachRules::LocalScaleOf(kind);
}

// Gives the half size of the mesh before the object's scale. A scaled kind gets a unit cube
// because its size comes from BuiltScale; using its own half size as well would apply the size
// twice. Kinds without a size of their own get the unit cube too, so that there is something to
// hit.
Vector3 BuiltHalfSize(int kind) {
    if (blockbox::AttachRules::IsScaledKind(kind)) {
        return {0.5f, 0.5f, 0.5f};
    }
    const Vector3 half = blockbox::AttachRules::OwnHalfSize(kind);
    return half == Vector3::zero() ? Vector3(0.5f, 0.5f, 0.5f) : half;
}

// A piece prefab as the contract describes it.
static Ref<Prefab> PiecePrefab(int kind, const Ref<Prefab>& marker, const Ref<Prefab>& markerZ,
                               const Ref<Prefab>& markerX, const Ref<Prefab>& markerSet) {
    const char* name = blockbox::PieceKinds::NameOf(kind);
    // Everything is captured by value because the builder runs long after this function has
    // returned.
    return New<Prefab>(name, [=] {
        Ref<GameObject> root = GameObject::Create(name);
        // Stays inactive until Place has set its parent and pose, so the components don't come
        // alive in the wrong spot.
        root->SetActive(false);
        root->tag = BoardNames::pieceTag;
        root->transform()->SetLocalScale(BuiltScale(kind));
        const Vector3 half = BuiltHalfSize(kind);
        AddMesh(root, half);
        // The collider has the same box as the visible mesh, so a hit lies on the face that is
        // drawn.
        root->AddComponent<MeshCollider>()->SetSharedMesh(BoxMesh(half));
        auto piece = root->AddComponent<blockbox::BuildPiece>();
        piece->markerPrefab = marker;
        piece->markerPrefabZ = markerZ;
        piece->markerPrefabX = markerX;
        piece->faceMarkerSetPrefab = markerSet;
        root->AddComponent<blockbox::PieceAttacher>();
        root->AddComponent<blockbox::PieceFacePicker>();
        root->AddComponent<blockbox::FlyToAndScale>();
        root->AddComponent<blockbox::PieceViewCheck>();
        if (kind == 0 || kind == 11 || kind == 26) {
            root->AddComponent<blockbox::PieceFaceTexture>();
        }
        Child(root, N::hiddenPartName);
        const blockbox::PieceMeshLayout layout = blockbox::PieceParts::MeshLayoutOf(kind);
        if (layout.layout == blockbox::MeshLayout::NamedChild) {
            // Slightly smaller than the root's box, so the part stays inside it.
            AddMesh(Child(root, N::partGroupName), half * 0.9f);
        } else if (layout.layout == blockbox::MeshLayout::Parts) {
            Ref<GameObject> group = Child(root, N::partGroupName);
            for (int i = 0; i < layout.partCount; ++i) {
                AddMesh(Child(group, blockbox::PieceParts::PartName(kind, i)), half * 0.5f);
            }
        }
        // A null path means that the kind has no animated part. This step must follow the parts
        // above, since the path may name one of them; only when nothing is found is a child made,
        // with the whole path as its name.
        if (const char* path = blockbox::PieceParts::AnimatedPartPath(kind)) {
            Ref<Transform> part = root->transform()->Find(path);
            Ref<GameObject> animated =
                part ? Ref<GameObject>(part->gameObject()) : Child(root, path);
            animated->AddComponent<blockbox::AnimatorDriver>();
        }
        return root;
    });
}

BoardScene::BoardScene() {
    // Objects left from an earlier test would be found by the same tags and names, so the world is
    // emptied before anything is created.
    Player::ResetWorld();
    blockbox::BoardLinks::Reset();

    // What the editor state's start shows and finds: the HUD controls, the preview images
    // and the feedback pop-up.
    Ref<GameObject> hudA = GameObject::Create("HudA");
    hudA->tag = blockbox::FoundationNames::firstHudTag;
    hudA->AddComponent<HudModeButton>();
    Ref<GameObject> hudB = GameObject::Create("HudB");
    hudB->tag = blockbox::FoundationNames::secondHudTag;
    hudB->AddComponent<HudSkinButton>();
    GameObject::Create("FeedbackPopup")->AddComponent<blockbox::FeedbackPopup>();
    Ref<GameObject> snapshot = GameObject::Create("Snapshot");
    auto snapshotImage = snapshot->AddComponent<Image>();
    // Switched off only after the image has been added and its reference kept for the editor
    // state.
    snapshot->SetActive(false);

    manager = GameObject::Create(N::managerObjectName);
    manager->AddComponent<FakeZoomControls>()->limit = &zoomLimit;
    state = manager->AddComponent<blockbox::EditorState>();
    // The references are filled in before the first frame at the end of the constructor, so they
    // are there when the state first runs.
    state->snapshotImage = snapshotImage;
    state->captureImage = GameObject::Create("Capture")->AddComponent<Image>();
    state->popupTarget = GameObject::Create("PopupTarget")->transform();
    pieceCounts = manager->AddComponent<blockbox::PieceCounts>();
    kindCounts =
        GameObject::Create(BoardNames::kindCountsObjectName)->AddComponent<blockbox::KindCounts>();
    Ref<GameObject> stats = GameObject::Create("UsageStats");
    stats->tag = N::usageStatsTag;
    usageStats = stats->AddComponent<blockbox::UsageStats>();

    board = GameObject::Create("Board");
    board->tag = N::boardTag;
    // The board lies half a unit below the origin, so a piece at local height 0.5 has its centre
    // at world height 0.
    board->transform()->SetPosition({0.0f, -0.5f, 0.0f});
    board->AddComponent<blockbox::MoveToTarget>();

    Ref<GameObject> cameraObject = GameObject::Create("BoardCamera");
    cameraObject->tag = N::boardCameraTag;
    camera = cameraObject->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 4.0f;
    cameraObject->transform()->SetPosition({0.0f, 0.0f, -20.0f});

    heightMarker = GameObject::Create("HeightMarker");
    heightMarker->tag = N::heightMarkerTag;
    heightMarker->transform()->SetPosition({0.0f, 25.0f, 0.0f});
    Ref<GameObject> scaler = GameObject::Create("ZoomScaler");
    scaler->tag = N::zoomScalerTag;
    scaler->AddComponent<blockbox::ScalePulse>();

    const Ref<Prefab> marker = MarkerPrefab("Marker");
    const Ref<Prefab> markerZ = MarkerPrefab("MarkerZ");
    const Ref<Prefab> markerX = MarkerPrefab("MarkerX");
    const Ref<Prefab> markerSet = MarkerPrefab("MarkerSet");
    for (const blockbox::PieceKind& kind : blockbox::PieceKinds::All()) {
        // The free piece gets no prefab: the link below returns an empty reference for it, and
        // Place can't be used with it.
        if (kind.id == blockbox::PieceKinds::kFreePieceKind) {
            continue;
        }
        prefabs[kind.id] = PiecePrefab(kind.id, marker, markerZ, markerX, markerSet);
        const blockbox::PieceMeshLayout layout = blockbox::PieceParts::MeshLayoutOf(kind.id);
        for (int i = 0; i < layout.partCount; ++i) {
            // The first mesh has the kind's full size and the rest half of it, so a test can tell
            // the main part from the others.
            meshes[kind.id].push_back(BoxMesh(BuiltHalfSize(kind.id) * (i == 0 ? 1.0f : 0.5f)));
        }
    }

    blockbox::BoardLinks& links = blockbox::BoardLinks::Get();
    // The links capture the scene itself and read its fields at each call, so a test can change
    // selectedType or texel at any time. The scene must therefore stay at one address until the
    // links are reset.
    links.selectedType = [this] { return selectedType; };
    links.currentTexel = [this] { return texel; };
    links.piecePrefab = [this](int kind) {
        auto found = prefabs.find(kind);
        return found == prefabs.end() ? Ref<Prefab>() : found->second;
    };
    // Asking for a kind without meshes adds an empty list to the map and returns that.
    links.pieceMeshes = [this](int kind) { return meshes[kind]; };
    links.saveMarkerHeight = [this] { ++markerSaves; };
    Frame();
}

BoardScene::~BoardScene() {
    // The links go first because they point into this scene, and must not be called while the
    // world is being taken down.
    blockbox::BoardLinks::Reset();
    Player::ResetWorld();
    PlayerPrefs::Close();
}

// Puts a piece on the board by its local pose. A kind without a prefab makes the map's at() throw.
// No frame is run here, so the piece's first update comes with the next step.
Ref<GameObject> BoardScene::Place(int kind, const Vector3& localPosition,
                                  const Vector3& localEuler) {
    Ref<GameObject> piece = Instantiate(prefabs.at(kind));
    piece->name = blockbox::PieceKinds::NameOf(kind);
    // The parent is set before the pose because the position and angles that follow are relative
    // to the board.
    piece->transform()->SetParent(board->transform(), true);
    piece->transform()->SetLocalPosition(localPosition);
    piece->transform()->SetLocalEulerAngles(localEuler);
    piece->SetActive(true);
    return piece;
}

void BoardScene::Frame(float dt) {
    Player::Step(dt);
}

// Steps until the added-up time reaches the given seconds: 1 second at 0.25 makes 4 steps, and 0
// seconds makes none. The step must be above zero or the loop would not end.
void BoardScene::RunFor(float seconds, float dt) {
    for (float t = 0.0f; t < seconds; t += dt) {
        Player::Step(dt);
    }
}

// Counts by tag across the world, so pieces that are not under the board count as well.
int BoardScene::PieceCount() {
    return static_cast<int>(GameObject::FindGameObjectsWithTag(BoardNames::pieceTag).size());
}

// The marker set prefab carries the same tag as the single markers, so an object made from it is
// counted too.
int BoardScene::MarkerCount() {
    return static_cast<int>(GameObject::FindGameObjectsWithTag(N::faceMarkerTag).size());
}

}  // namespace boardtest
