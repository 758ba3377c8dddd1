// The piece prefabs. Sections: helpers; the root every piece shares; the meshes by
// layout; the animated parts and figures; the free piece; markers; the tables.
#include "app/board/PiecePrefabs.h"

#include <map>
#include <string>

#include "app/board/PieceAnimations.h"
#include "app/board/PieceMaterials.h"
#include "app/board/PieceMeshes.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Resources.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/mesh/PrimitiveMeshes.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/board/BoardNames.h"
#include "game/board/BoardObjectNames.h"
#include "game/board/BuildPiece.h"
#include "game/board/PieceAttacher.h"
#include "game/board/PieceFacePicker.h"
#include "game/board/PieceFaceTexture.h"
#include "game/board/PieceKinds.h"
#include "game/board/PieceParts.h"
#include "game/board/PieceViewCheck.h"
#include "game/board/TemplateHolder.h"
#include "game/figures/FigureWalkerCollector.h"
#include "game/figures/FigureWalkerPlaced.h"
#include "game/foundation/AnimatorDriver.h"
#include "game/foundation/FlyToAndScale.h"
#include "game/foundation/SoundEffects.h"
#include "game/foundation/WidgetNames.h"
#include "game/levels/PersistentController.h"

namespace blockbox {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;
using N = BoardObjectNames;

// ---- helpers ----

Ref<GameObject> Child(GameObject& parent, const std::string& name,
                      const Vector3& localPosition = Vector3::zero()) {
    // The child joins its parent first and then takes its position in the parent's space, so under
    // a scaled piece root the offset is in mesh units.
    Ref<GameObject> child = GameObject::Create(name);
    child->transformPtr()->SetParent(parent.transform(), false);
    child->transformPtr()->SetLocalPosition(localPosition);
    return child;
}

// Shows `mesh` on the object: sub-mesh 0 (the pick box) stays undrawn.
void ShowMesh(GameObject& object, const Ref<engine::Mesh>& mesh,
              const Ref<engine::Material>& material) {
    // The list goes by sub-mesh: null for the pick box in slot 0, the material for the visible
    // faces in slot 1. A mesh passed here must therefore begin with its pick box; the plain quads
    // of the shadow and the markers take a single material instead.
    object.AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
    object.AddComponent<engine::MeshRenderer>()->SetSharedMaterials({nullptr, material});
}

// Kinds 0, 11 and 26 are settled first, whatever the part. For the rest the choice is made part by
// part, so one piece can mix palette-coloured parts with parts that keep their own colours.
Ref<engine::Material> MaterialOf(int kind, int part) {
    if (kind == 0 || kind == 11) {
        return PieceMaterials::PaintedFace();
    }
    if (kind == 26) {
        return PieceMaterials::PlainFace();
    }
    return PieceMeshes::PartTakesPalette(kind, part) ? PieceMaterials::Painted()
                                                     : PieceMaterials::Plain();
}

// The driver goes on the object that is also animated, except in the free piece, whose driver is
// pointed at the container's Animator.
void AddDriver(GameObject& object) {
    // A little pop as the figure (or piece) takes off for a hop.
    object.AddComponent<AnimatorDriver>()->stateSound = SoundEffects::Get(SoundEffect::Popup);
    object.AddComponent<engine::AudioSource>();
}

// ---- the root every piece shares ----

Ref<GameObject> Root(int kind, const char* name) {
    // Returns the root still active: BuildPiecePrefab switches it off afterwards, while StartPiece
    // leaves it on. It has no filter or renderer yet, because ShowMesh or MeasureOnly adds them.
    Ref<GameObject> root = GameObject::Create(name);
    root->tag =
        kind == PieceKinds::kFreePieceKind ? BoardNames::freePieceTag : BoardNames::pieceTag;
    // The scale sits on the root, so the pick box, the meshes and the shadow below are given in
    // mesh units and reach world size through it. A size already in world units would be scaled
    // twice.
    root->transformPtr()->SetLocalScale(PieceMeshes::LocalScale(kind));
    root->AddComponent<engine::MeshCollider>()->SetSharedMesh(PieceMeshes::PickBox(kind));
    auto piece = root->AddComponent<BuildPiece>();
    // The marker prefabs are cached, so every piece refers to the same four.
    piece->markerPrefab = PiecePrefabs::MarkerPrefab();
    piece->markerPrefabZ = PiecePrefabs::MarkerPrefabZ();
    piece->markerPrefabX = PiecePrefabs::MarkerPrefabX();
    piece->faceMarkerSetPrefab = PiecePrefabs::MarkerSetPrefab();
    root->AddComponent<PieceAttacher>();
    root->AddComponent<PieceFacePicker>();
    root->AddComponent<FlyToAndScale>();
    root->AddComponent<PieceViewCheck>();
    // The pointer is tested before the flag is read, so a kind without an entry simply goes
    // without the component.
    if (const PieceKind* info = PieceKinds::Find(kind); info && info->faceTexture) {
        root->AddComponent<PieceFaceTexture>();
    }
    Child(*root, N::hiddenPartName);
    // The fly marker: a contact shadow that shows while the piece stands at ground level.
    const Vector3 half = PieceMeshes::MeshHalfSize(kind);
    // Lies 0.012 above the bottom of the mesh box: with a half height of 0.5 it stands at y
    // -0.488. The gap keeps it out of the plane of the bottom face, where two surfaces at one
    // depth would flicker.
    Ref<GameObject> shadow = Child(*root, WidgetNames::flyMarkerPath, {0, -half.y + 0.012f, 0});
    // Turned 90 degrees about x, the upright quad lies flat and its own y axis runs along the
    // piece's z. That is why the scale below carries half.z in its y slot.
    shadow->transformPtr()->SetLocalEulerAngles({90, 0, 0});
    // 2.6 half sizes are 1.3 full widths, so the shadow reaches past the piece: a half.x of 0.5
    // gives a scale of 1.3.
    shadow->transformPtr()->SetLocalScale({half.x * 2.6f, half.z * 2.6f, 1});
    shadow->AddComponent<engine::MeshFilter>()->SetSharedMesh(
        engine::PrimitiveMeshes::Get(engine::PrimitiveType::Quad));
    shadow->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(PieceMaterials::Shadow());
    return root;
}

// The root's own filter measures the piece when its meshes sit on children: the pick box,
// with no material, so nothing of it is drawn.
void MeasureOnly(GameObject& root, int kind) {
    // Adds a filter and a renderer just as ShowMesh does, so a root gets one of the two, not both.
    root.AddComponent<engine::MeshFilter>()->SetSharedMesh(PieceMeshes::PickBox(kind));
    root.AddComponent<engine::MeshRenderer>();
}

// ---- the meshes by layout ----

void AddMeshes(GameObject& root, int kind) {
    // The layout decides which object carries the filter and renderer that draw. The at() calls
    // throw if a kind's mesh list is shorter than its layout asks for.
    const auto& meshes = PieceMeshes::PartMeshes(kind);
    const PieceMeshLayout layout = PieceParts::MeshLayoutOf(kind);
    switch (layout.layout) {
        case MeshLayout::Own:
            ShowMesh(root, meshes.at(0), MaterialOf(kind, 0));
            return;
        case MeshLayout::NamedChild:
            MeasureOnly(root, kind);
            ShowMesh(*Child(root, N::partGroupName), meshes.at(0), MaterialOf(kind, 0));
            return;
        case MeshLayout::Parts: {
            MeasureOnly(root, kind);
            Ref<GameObject> group = Child(root, N::partGroupName);
            // The index ties together the part's name, mesh and material, so the mesh list must be
            // in part order and hold at least partCount entries.
            for (int i = 0; i < layout.partCount; ++i) {
                ShowMesh(*Child(*group, PieceParts::PartName(kind, i)),
                         meshes.at(static_cast<std::size_t>(i)), MaterialOf(kind, i));
            }
            return;
        }
        // Nothing of the piece is drawn at this step; what such a kind shows has to come from
        // AddAnimatedParts.
        case MeshLayout::None:
            MeasureOnly(root, kind);
            return;
    }
}

// ---- the animated parts and figures ----

PieceMotion GroupMotion(int kind) {
    // Asked only for kinds whose moving part is found by path; figures and kinds 19 and 30 name
    // their motion directly. A new kind with an animated part sways unless it is listed here.
    switch (kind) {
        case 7:
        case 16:
            return PieceMotion::Spin;
        case 17:
            return PieceMotion::Rock;
        case 18:
            return PieceMotion::Bob;
        default:
            return PieceMotion::Sway;
    }
}

// Takes one of three exclusive ways: a figure, the two-mesh kinds 19 and 30, or a part that
// AddMeshes has already made. The last is looked up among the root's children, so AddMeshes must
// run first.
void AddAnimatedParts(GameObject& root, int kind) {
    const auto& fixed = PieceMeshes::FixedMeshes(kind);
    const PieceKind* info = PieceKinds::Find(kind);
    if (info && info->figure != PieceFigure::None) {
        // The walker sits where its rays reach the top the figure stands on (its feet are
        // that far above it); the drawn figure is lifted back onto the piece's pivot.
        const bool placed = info->figure == PieceFigure::Placed;
        const float feet = placed ? FigureWalkerPlaced::constants.footLevel
                                  : FigureWalkerCollector::collectorConstants.footLevel;
        // The holder goes down by this amount and the Lift child up by the same, so the two cancel
        // for the drawn figure. With a drop of 0.2 the walker sits at y -0.2 and the figure at
        // -0.2 + 0.2 = 0.
        const float drop = FigureWalkerPlaced::standHeight - feet;
        Ref<GameObject> holder = Child(root, info->figureChild, {0.0f, -drop, 0.0f});
        if (placed) {
            holder->AddComponent<FigureWalkerPlaced>();
        } else {
            auto collector = holder->AddComponent<FigureWalkerCollector>();
            // Of the kinds with a collector figure, only 33 starts in collect mode.
            collector->collectMode = kind == 33;
            collector->huntClip = SoundEffects::Get(SoundEffect::Popup);
        }
        AddDriver(*holder);
        Ref<GameObject> lift = Child(*holder, "Lift", {0.0f, drop, 0.0f});
        // The path is relative to the holder and must match the names of the children made around
        // it. The motion targets Figure, below Lift, so it does not overwrite Lift's offset.
        PieceAnimations::Animate(*holder, PieceMotion::Figure, "Lift/Figure");
        ShowMesh(*Child(*lift, "Figure"), fixed.at(0), PieceMaterials::Plain());
        return;
    }
    // Both kinds use two fixed meshes: the first on the animated child itself, the second on a
    // child of its own that is the target of the motion.
    if (kind == 19 || kind == 30) {
        Ref<GameObject> animated = Child(root, N::animatedChildName);
        AddDriver(*animated);
        ShowMesh(*animated, fixed.at(0), PieceMaterials::Plain());
        const char* moving = kind == 19 ? "Bulb" : "Cloth";
        const Vector3 at = kind == 19 ? Vector3(0, 0.36f, 0) : Vector3(0, 0.3f, 0);
        ShowMesh(*Child(*animated, moving, at), fixed.at(1), PieceMaterials::Plain());
        // The child's name doubles as the path of the motion, so both come from the same variable.
        PieceAnimations::Animate(*animated, kind == 19 ? PieceMotion::Glow : PieceMotion::Wave,
                                 moving);
        return;
    }
    // A kind without a path stays still, and a path that matches no child is passed over without
    // an error.
    if (const char* path = PieceParts::AnimatedPartPath(kind)) {
        Ref<engine::Transform> part = root.transformPtr()->Find(path);
        if (part) {
            AddDriver(*part->gameObjectPtr());
            PieceAnimations::Animate(*part->gameObjectPtr(), GroupMotion(kind));
        }
    }
}

// ---- the free piece ----

Ref<GameObject> FreePiece() {
    // Not a board piece: nothing attaches to it and touches pass it by, so it carries no
    // collider and none of the board's components.
    const int kind = PieceKinds::kFreePieceKind;
    // Builds its own root instead of calling Root, which would add the collider and the board
    // components.
    Ref<GameObject> root = GameObject::Create(BoardNames::freePieceName);
    root->tag = BoardNames::freePieceTag;
    MeasureOnly(*root, kind);
    Ref<GameObject> container = Child(*root, PiecePrefabs::freePieceContainerName);
    // Puts the Animator on the container and names the parts holder as its target, so both parts
    // bob together.
    PieceAnimations::Animate(*container, PieceMotion::Bob, PiecePrefabs::freePartHolderName);
    Ref<GameObject> parts = Child(*container, PiecePrefabs::freePartHolderName);
    const auto& meshes = PieceMeshes::FixedMeshes(kind);
    ShowMesh(*Child(*parts, PiecePrefabs::freePartNameA), meshes.at(0), PieceMaterials::Plain());
    ShowMesh(*Child(*parts, PiecePrefabs::freePartNameB), meshes.at(1), PieceMaterials::Plain());
    Ref<GameObject> animated = Child(*container, PiecePrefabs::freeAnimatedName);
    AddDriver(*animated);
    // The driver's own object has no Animator, so it is handed the container's. Animate has to run
    // on the container before this lookup.
    animated->GetComponent<AnimatorDriver>()->animatorOverride =
        container->GetComponent<engine::Animator>();
    return root;
}

Ref<GameObject> BuildPiecePrefab(int kind) {
    if (kind == PieceKinds::kFreePieceKind) {
        Ref<GameObject> free = FreePiece();
        free->SetActive(false);
        return free;
    }
    Ref<GameObject> root = Root(kind, PieceKinds::NameOf(kind));
    // Set up before it wakes: the attach and the rebuild activate it.
    root->SetActive(false);
    // The order matters: AddAnimatedParts searches the children made here.
    AddMeshes(*root, kind);
    AddAnimatedParts(*root, kind);
    return root;
}

// ---- markers ----

// A flat glow lying in the x-z plane; the face handlers turn it onto the touched face.
Ref<engine::Prefab> Marker(const char* name, const Vector3& size,
                           const Ref<engine::Material>& material) {
    // The values are captured by copy because the prefab keeps the function after this call
    // returns. Of the name only the pointer is copied, so the text must live as long as the
    // prefab; the callers pass string literals.
    return engine::New<engine::Prefab>(name, [name, size, material] {
        Ref<GameObject> marker = GameObject::Create(name);
        marker->tag = N::faceMarkerTag;
        marker->layer = engine::LayerMask::kIgnoreRaycast;
        Ref<GameObject> glow = Child(*marker, "Glow");
        glow->layer = engine::LayerMask::kIgnoreRaycast;
        glow->transformPtr()->SetLocalEulerAngles({90, 0, 0});
        // The flat quad's y axis runs along z, so size.z goes in the y slot and size.y is not
        // used: {1, 0, 0.3} becomes {1, 0.3, 1}.
        glow->transformPtr()->SetLocalScale({size.x, size.z, 1});
        glow->AddComponent<engine::MeshFilter>()->SetSharedMesh(
            engine::PrimitiveMeshes::Get(engine::PrimitiveType::Quad));
        glow->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
        return marker;
    });
}

// Runs make only while the slot is empty. The slot is a reference to the caller's static, so the
// result stays there for later calls.
template <class Make>
Ref<engine::Prefab> Cached(Ref<engine::Prefab>& slot, Make make) {
    if (!slot) {
        slot = make();
    }
    return slot;
}

}  // namespace

// ---- the tables ----

const std::vector<int>& PiecePrefabs::Kinds() {
    // The order is not numeric: 28 follows 0, and 3 comes before 2. FillController and RegisterAll
    // walk this list, so a new kind must be added here to reach either.
    static const std::vector<int> kinds = {0,  28, 1,  3,  2,  6,  7,  8,  9,  10, 11,
                                           12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
                                           23, 24, 25, 26, 27, 30, 31, 32, 33, 34, 100};
    return kinds;
}

Ref<engine::Prefab> PiecePrefabs::Prefab(int kind) {
    static std::map<int, Ref<engine::Prefab>> cache;
    // The reference stays valid while other kinds are added, since a std::map does not move its
    // entries.
    Ref<engine::Prefab>& slot = cache[kind];
    if (!slot) {
        const char* name = PieceKinds::NameOf(kind);
        // A kind without a name gets null. Its slot stays empty, so the next call asks for the
        // name again.
        if (!name) {
            return nullptr;
        }
        slot = engine::New<engine::Prefab>(name, [kind] { return BuildPiecePrefab(kind); });
    }
    return slot;
}

// Kept in a slot of its own, apart from Prefab(0), although both carry kind 0's name. It skips
// AddMeshes and puts the start mesh straight on the root.
Ref<engine::Prefab> PiecePrefabs::StartPiece() {
    static Ref<engine::Prefab> prefab;
    return Cached(prefab, [] {
        return engine::New<engine::Prefab>(BoardNames::kind0Name, [] {
            Ref<GameObject> root = Root(0, BoardNames::kind0Name);
            ShowMesh(*root, PieceMeshes::StartPieceMesh(), MaterialOf(0, 0));
            return root;
        });
    });
}

Ref<engine::Prefab> PiecePrefabs::MarkerPrefab() {
    static Ref<engine::Prefab> prefab;
    return Cached(prefab, [] {
        return Marker("Marker", {1.0f, 0, 1.0f}, PieceMaterials::Marker());
    });
}

// A strip, full length in x and 0.3 wide in z; MarkerPrefabX is the same strip turned the other
// way.
Ref<engine::Prefab> PiecePrefabs::MarkerPrefabZ() {
    static Ref<engine::Prefab> prefab;
    return Cached(prefab, [] {
        return Marker("MarkerZ", {1.0f, 0, 0.3f}, PieceMaterials::Marker());
    });
}

Ref<engine::Prefab> PiecePrefabs::MarkerPrefabX() {
    static Ref<engine::Prefab> prefab;
    return Cached(prefab, [] {
        return Marker("MarkerX", {0.3f, 0, 1.0f}, PieceMaterials::Marker());
    });
}

// A little smaller than the full 1 by 1 marker, and drawn with the drop marker's material.
Ref<engine::Prefab> PiecePrefabs::MarkerSetPrefab() {
    static Ref<engine::Prefab> prefab;
    return Cached(prefab, [] {
        return Marker("MarkerSet", {0.9f, 0, 0.9f}, PieceMaterials::DropMarker());
    });
}

// The free piece is left out here; FillTemplateHolder hands it over. A kind without part meshes
// gets a prefab entry but no mesh entry.
void PiecePrefabs::FillController(PersistentController& controller) {
    for (int kind : Kinds()) {
        if (kind == PieceKinds::kFreePieceKind) {
            continue;
        }
        controller.piecePrefabs[kind] = Prefab(kind);
        const auto& meshes = PieceMeshes::PartMeshes(kind);
        if (!meshes.empty()) {
            controller.pieceMeshes[kind] = meshes;
        }
    }
}

void PiecePrefabs::FillTemplateHolder(TemplateHolder& holder) {
    const int kind = PieceKinds::kFreePieceKind;
    holder.freePiecePrefab = Prefab(kind);
    const auto& meshes = PieceMeshes::FixedMeshes(kind);
    // The same order as in FreePiece, so mesh 0 belongs to part A and mesh 1 to part B in both
    // places.
    holder.partMeshA = meshes.at(0);
    holder.partMeshB = meshes.at(1);
}

// Covers the free piece too. Each kind in the list must have a name, as it is appended to the
// folder: "Pieces/" plus the kind's name.
void PiecePrefabs::RegisterAll() {
    for (int kind : Kinds()) {
        engine::Resources::Register(std::string(resourceFolder) + PieceKinds::NameOf(kind),
                                    Prefab(kind));
    }
}

}  // namespace blockbox
