// The board scene. Sections: the objects every board needs; the view (camera, light,
// ground); the start piece; the showcase.
#include "app/board/BoardScene.h"

#include "app/sharing/SharingContent.h"

#include <cmath>
#include <string>

#include "app/board/ButtonSkins.h"
#include "app/board/EditorHud.h"
#include "app/board/EditorZoomFit.h"
#include "app/board/HudArt.h"
#include "app/board/PieceMaterials.h"
#include "app/board/PieceMeshBuilder.h"
#include "app/board/PieceMeshes.h"
#include "app/board/PiecePrefabs.h"
#include "app/board/PieceTextures.h"
#include "app/board/TutorialHandPrefab.h"
#include "app/figures/WalkModeScenery.h"
#include "app/figures/WeatherScenery.h"
#include "app/foundation/GardenSounds.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/board/BoardObjectNames.h"
#include "game/board/BoardPinchScale.h"
#include "game/board/BoardTouchCamera.h"
#include "game/board/BuildPiece.h"
#include "game/board/ColourPalettePicker.h"
#include "game/board/DragTurn.h"
#include "game/board/DragZoom.h"
#include "game/board/KindCounts.h"
#include "game/board/PieceCounts.h"
#include "game/board/PieceFaceTexture.h"
#include "game/board/PieceKinds.h"
#include "game/board/PlaneDropper.h"
#include "game/board/TemplateHolder.h"
#include "game/board/TouchRotate.h"
#include "game/figures/FigureNames.h"
#include "game/foundation/EditorState.h"
#include "game/foundation/FoundationNames.h"
#include "game/foundation/MoveToTarget.h"
#include "game/foundation/PanelManager.h"
#include "game/foundation/RoundController.h"
#include "game/foundation/ScalePulse.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/UsageStats.h"
#include "game/levels/LevelNames.h"
#include "game/levels/LevelStore.h"
#include "game/levels/PersistentController.h"
#include "game/sharing/SharingLinks.h"
#include "game/sharing/SwipeArrowGate.h"
#include "game/voxel/maker/PersistentObjects.h"

namespace blockbox {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Vector3;
using N = BoardObjectNames;

// The board rests with its top at this world height.
constexpr float kBoardHeight = -0.5f;

Ref<GameObject> Tagged(const std::string& name, const char* tag) {
    Ref<GameObject> object = GameObject::Create(name);
    object->tag = tag;
    return object;
}

// ---- the objects every board needs ----

// The editor state shows the opening screen's capture in these two images; they stay
// hidden on the board.
void AddPreviewImages(EditorState& state) {
    Ref<GameObject> canvas = GameObject::Create("PreviewCanvas");
    canvas->AddComponent<engine::Canvas>();
    // The first letter of the name picks the state's field below: S goes to snapshotImage,
    // anything else to captureImage. A renamed image has to keep that distinction.
    for (const char* name : {"SnapshotImage", "CaptureImage"}) {
        Ref<GameObject> image = GameObject::Create(name);
        // False keeps the image's local placement instead of its world placement, so it sits in
        // the canvas's own space.
        image->transformPtr()->SetParent(canvas->transform(), false);
        auto graphic = image->AddComponent<engine::Image>();
        graphic->color = Color::clear();
        graphic->raycastTarget = false;
        image->SetActive(false);
        (name[0] == 'S' ? state.snapshotImage : state.captureImage) = graphic;
    }
}

// The HUD first: the manager's components find its objects when they wake. The level
// store opens the current slot unless the scene lays out its own board.
Ref<GameObject> AddEditorObjects(bool openSlot = true) {
    Ref<GameObject> hud = EditorHud::Build();
    Ref<GameObject> manager = GameObject::Create(N::managerObjectName);
    auto state = manager->AddComponent<EditorState>();
    AddPreviewImages(*state);
    EditorHud::ListButtons(hud, *state);
    manager->AddComponent<PieceCounts>();
    auto store = manager->AddComponent<LevelStore>();
    store->startPiecePrefab = PiecePrefabs::StartPiece();
    // With false, the showcase keeps the board to the pieces it places itself.
    store->openOnStart = openSlot;
    manager->AddComponent<BoardTouchCamera>();
    manager->AddComponent<DragZoom>();
    manager->AddComponent<DragTurn>();
    manager->AddComponent<TouchRotate>();
    manager->AddComponent<BoardPinchScale>();
    manager->AddComponent<PanelManager>();
    manager->AddComponent<PlaneDropper>();
    manager->AddComponent<EditorZoomFit>();
    manager->AddComponent<RoundController>()->roundPrefab = TutorialHandPrefab::Get();
    GameObject::Create(N::gateObjectName)->AddComponent<SwipeArrowGate>();
    SharingContent::AddToEditor(hud);
    SharingLinks::LinkBoard();
    GameObject::Create(BoardNames::kindCountsObjectName)->AddComponent<KindCounts>();
    GameObject::Create("SoundManager")->AddComponent<SoundManager>();
    GardenSounds::Add();

    Ref<GameObject> drop = Tagged("DropEffect", N::dropEffectTag);
    auto particles = drop->AddComponent<engine::ParticleSystem>();
    particles->playOnAwake = false;
    particles->loop = false;
    particles->startLifetime = 0.6f;
    particles->startSpeed = 3.0f;
    particles->startSize = 0.15f;
    particles->startColor = Color(1.0f, 0.9f, 0.4f);
    particles->gravityModifier = 0.6f;
    // A zero rate and no play on awake mean the effect gives off nothing by itself; its particles
    // have to be asked for by whoever finds it by tag.
    particles->emission.rateOverTime = 0.0f;

    // Where a figure vanishes: a puff of bright stars.
    auto burst =
        Tagged("FigureBurst", FigureNames::effectHolderTag)->AddComponent<engine::ParticleSystem>();
    burst->playOnAwake = false;
    burst->loop = false;
    burst->duration = 0.12f;
    burst->startLifetime = 0.7f;
    burst->startSpeed = 2.4f;
    burst->startSize = 0.16f;
    burst->startColor = Color(1.0f, 0.95f, 0.55f);
    burst->gravityModifier = 0.35f;
    // Over the 0.12 s duration this makes about 26 stars for each play (220 * 0.12 = 26.4). The
    // system does not loop, so the puff then ends; a longer duration would also add stars.
    burst->emission.rateOverTime = 220.0f;
    burst->shape.shapeType = engine::ParticleSystemShapeType::Sphere;
    burst->shape.radius = 0.2f;

    // The rest height comes from LevelStore, so the marker starts exactly where the store takes it
    // to be at rest.
    Tagged("HeightMarker", N::heightMarkerTag)
        ->transformPtr()
        ->SetPosition({0.0f, LevelStore::markerRestHeight, 0.0f});
    Tagged("ZoomScaler", N::zoomScalerTag)->AddComponent<ScalePulse>();
    Tagged("FloorMarker", LevelNames::floorMarkerTag);
    Tagged("FreePieces", N::freePieceContainerTag);
    return hud;
}

// ---- the view ----

Ref<engine::Mesh> GroundMesh() {
    // Built on the first call and held for the rest of the program, so both scenes and later loads
    // share one mesh. A change to it would show on every ground that uses it.
    static Ref<engine::Mesh> mesh;
    if (!mesh) {
        PieceMeshBuilder b("BoardGround", {6.0f, 0.25f, 6.0f});
        // Each cylinder starts at its given height and rises by its thickness: the sand-coloured
        // base spans -0.5 to -0.08, the grass -0.08 to 0, and the lawn ends at 0.002. The board's
        // local zero is therefore the grass surface that pieces stand on, and a change to one
        // layer has to keep the next one meeting it.
        b.Cylinder({0, -0.5f, 0}, 5.9f, 6.0f, 0.42f, 64, Color(0.93f, 0.80f, 0.55f));
        b.Cylinder({0, -0.08f, 0}, 5.7f, 5.7f, 0.08f, 64, Color(0.55f, 0.83f, 0.40f));
        // A lighter lawn, raised a little so it never fights the grass for depth.
        b.Cylinder({0, -0.012f, 0}, 5.2f, 5.2f, 0.014f, 64, Color(0.62f, 0.87f, 0.46f));
        mesh = b.Finish();
    }
    return mesh;
}

// Makes the tagged board with its top at kBoardHeight and hangs the ground below it. Pieces become
// children of the returned object, so their local height is measured from the grass and they move
// along with the ground.
Ref<GameObject> AddBoard(float groundScale) {
    Ref<GameObject> board = Tagged("Board", N::boardTag);
    board->transformPtr()->SetPosition({0.0f, kBoardHeight, 0.0f});
    board->AddComponent<MoveToTarget>();
    // The ground turns and glides with the board; touches pass through it.
    Ref<GameObject> ground = GameObject::Create("Ground");
    ground->layer = engine::LayerMask::kIgnoreRaycast;
    ground->transformPtr()->SetParent(board->transform(), false);
    // Only width and depth are scaled, so the grass stays at local zero whatever the scale. The
    // showcase's 1.05 widens the rim from 6.0 to 6.3 without raising or sinking any piece.
    ground->transformPtr()->SetLocalScale({groundScale, 1.0f, groundScale});
    ground->AddComponent<engine::MeshFilter>()->SetSharedMesh(GroundMesh());
    // Materials match the mesh's parts by position: the ground material serves the second part,
    // and the first slot is left empty.
    ground->AddComponent<engine::MeshRenderer>()->SetSharedMaterials(
        {nullptr, PieceMaterials::Ground()});
    return board;
}

// Sets up the ambient light, the board camera and the sun. The point lookAt lands in the middle of
// the picture, and size sets how much of the board is seen around it.
void AddView(float size, const Vector3& lookAt) {
    engine::RenderSettings::ambientLight = Color(0.56f, 0.58f, 0.66f);

    Ref<GameObject> cameraObject = Tagged("BoardCamera", N::boardCameraTag);
    auto camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = size;
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0.63f, 0.85f, 0.98f, 1.0f);
    camera->nearClipPlane = 0.3f;
    camera->farClipPlane = 200.0f;
    engine::Transform& view = *cameraObject->transformPtr();
    // The angles have to be set before the position, because the next line reads the forward
    // direction that they give.
    view.SetEulerAngles({30.0f, 38.0f, 0.0f});
    // Backs the camera away from lookAt along its own line of sight. The projection is
    // orthographic, so the 60 units do not change how large things look; they only keep the board
    // between the clip planes at 0.3 and 200. Looking down at 30 degrees, the camera ends up 60 *
    // 0.5 = 30 units above lookAt.
    view.SetPosition(lookAt - view.forward() * 60.0f);
    TutorialHandPrefab::AddTutorialCamera(camera);

    // The sun carries the tag by which the environment presets find their light; without it they
    // could not change this one.
    Ref<GameObject> sun = Tagged("Sun", FoundationNames::presetLightTag);
    auto light = sun->AddComponent<engine::Light>();
    light->color = Color(1.0f, 0.97f, 0.9f);
    light->intensity = 0.62f;
    sun->transformPtr()->SetEulerAngles({52.0f, 18.0f, 0.0f});
}

// What the environment presets change beside the light: the board's shadow on the air
// below it (tinted) and the rain over it.
Ref<GameObject> AddScenery() {
    Ref<GameObject> scenery = GameObject::Create("Scenery");
    Ref<GameObject> shadow = GameObject::CreatePrimitive(engine::PrimitiveType::Quad);
    shadow->name = "BoardShadow";
    shadow->tag = FoundationNames::presetTintTag;
    shadow->layer = engine::LayerMask::kIgnoreRaycast;
    // The quad primitive comes with a collider, which could catch touches meant for the board. It
    // is removed at once rather than at the end of the frame, so it is gone before the scene runs.
    if (auto collider = shadow->GetComponent<engine::Collider>()) {
        engine::DestroyImmediate(collider);
    }
    shadow->transformPtr()->SetParent(scenery->transform(), false);
    // With kBoardHeight at -0.5 the shadow lies at height -1.9, clear of the ground's underside at
    // -1.0.
    shadow->transformPtr()->SetLocalPosition({0.0f, kBoardHeight - 1.4f, 0.0f});
    // A quad stands upright by default; the quarter turn about X lays it flat. Its local X and Y
    // scales of 16 then spread it across the floor, wider than the 12 units of the ground.
    shadow->transformPtr()->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    shadow->transformPtr()->SetLocalScale({16.0f, 16.0f, 1.0f});
    auto material = engine::New<engine::Material>(engine::Shader::Find("Unlit/Transparent"));
    material->SetMainTexture(HudArt::BoardShadow());
    shadow->GetComponent<engine::MeshRenderer>()->SetSharedMaterials({material});

    Ref<GameObject> rain = Tagged("Rain", FoundationNames::presetParticleTag);
    rain->transformPtr()->SetParent(scenery->transform(), false);
    rain->transformPtr()->SetLocalPosition({0.0f, 9.0f, 0.0f});
    auto particles = rain->AddComponent<engine::ParticleSystem>();
    particles->playOnAwake = true;
    particles->loop = true;
    particles->startLifetime = 1.6f;
    particles->startSpeed = 0.0f;
    particles->startSize = 0.08f;
    particles->startColor = Color(0.7f, 0.85f, 1.0f, 0.9f);
    particles->gravityModifier = 0.6f;
    // The looks switch this system on and off; the rain and snow themselves are the
    // weather boxes, which follow the same look.
    particles->emission.rateOverTime = 0.0f;
    particles->emission.enabled = false;
    WeatherScenery::Build(scenery, {0.0f, kBoardHeight, 0.0f}, kBoardHeight - 1.0f);
    return scenery;
}

// ---- the start piece ----

Ref<GameObject> Place(const Ref<engine::Prefab>& prefab, const Ref<GameObject>& board,
                      const Vector3& localPosition, const Vector3& localEuler = {}) {
    // The position is given in the board's space but Instantiate takes a world position, so it is
    // converted first. Parenting then keeps the world placement, which brings back the same local
    // position: {0, 0.5, 0} is spawned at world height 0 with the board at -0.5, and ends at local
    // height 0.5. The angles are set after parenting so that they count from the board.
    Ref<GameObject> piece =
        engine::Instantiate(prefab, board->transformPtr()->TransformPoint(localPosition),
                            engine::Quaternion::identity());
    piece->transformPtr()->SetParent(board->transform(), true);
    piece->transformPtr()->SetLocalEulerAngles(localEuler);
    return piece;
}

void AddStartPiece(const Ref<GameObject>& board) {
    Ref<GameObject> piece = Place(PiecePrefabs::StartPiece(), board, {0.0f, 0.5f, 0.0f});
    piece->name = BoardNames::kind0Name;
}

// ---- the showcase ----

// Board-local spots of the kinds, in rows from the back.
struct ShowcaseSpot {
    // The number handed to PiecePrefabs, PieceMeshes and PieceKinds, so it must be a kind that has
    // a prefab.
    int kind;
    // Only x and z are listed; BuildShowcase works out the height from the piece's size.
    float x;
    float z;
};

// The order matters beyond the layout: a row's position in the table is the index from which Dress
// picks colour and face. Inserting a row in the middle changes the look of the pieces after it.
constexpr ShowcaseSpot kShowcase[] = {
    {23, -4.5f, 4.2f},  {24, -2.4f, 4.4f},  {25, 0.0f, 4.4f},   {7, 3.0f, 3.6f},
    {6, -4.8f, 2.0f},   {18, -3.3f, 2.0f},  {16, -1.8f, 2.0f},  {2, -0.3f, 2.0f},
    {10, 1.2f, 1.6f},   {13, 2.7f, 1.4f},   {3, 4.2f, 1.4f},    {0, -4.8f, 0.2f},
    {11, -3.3f, 0.2f},  {12, -1.8f, 0.2f},  {27, -0.3f, 0.2f},  {28, 1.2f, 0.0f},
    {8, 2.7f, -0.2f},   {17, 4.2f, -0.2f},  {1, -4.8f, -1.6f},  {9, -3.3f, -1.6f},
    {26, -1.8f, -1.6f}, {14, -0.3f, -1.6f}, {15, 1.2f, -1.8f},  {19, 2.6f, -2.0f},
    {30, 3.5f, -2.2f},  {21, 4.5f, -2.2f},  {20, -4.4f, -3.4f}, {31, -3.3f, -3.4f},
    {32, -2.2f, -3.4f}, {34, -1.1f, -3.4f}, {22, 0.0f, -3.4f},  {33, 1.1f, -3.4f},
    {100, 2.6f, -3.8f},
};

// Gets a placed piece ready for viewing: active, named after its kind, its hidden part off, and
// coloured or given a face where the kind has one. The index only varies the look, so the same
// table gives the same showcase each time.
void Dress(GameObject& piece, int kind, int index) {
    piece.SetActive(true);
    piece.name =
        kind == PieceKinds::kFreePieceKind ? BoardNames::freePieceName : PieceKinds::NameOf(kind);
    // Not every piece needs to have this part; one without it is left as it is.
    if (auto hidden = piece.transformPtr()->Find(N::hiddenPartName)) {
        hidden->gameObjectPtr()->SetActive(false);
    }
    // Find may return nothing for a kind, and such a piece keeps its own colour, as does a kind
    // without a colour part.
    const PieceKind* info = PieceKinds::Find(kind);
    if (info && info->colourPart != ColourPart::None) {
        // Bright swatches only (no white, grey or black), spread over the rows.
        static constexpr int kBright[] = {0,  1,  2,  3,  4,  5,  6,  9,  10, 11,
                                          12, 13, 14, 16, 17, 18, 19, 20, 21};
        // There are 19 swatches and 7 shares no factor with 19, so 19 successive indices reach
        // each swatch once before one repeats. Indices 0, 1, 2 and 3 read entries 0, 7, 14 and 2,
        // which are swatches 0, 9, 17 and 2. If the list changes length, the step should still
        // share no factor with it.
        const int swatch = kBright[(index * 7) % (sizeof(kBright) / sizeof(kBright[0]))];
        // A kind with a colour part has to carry a BuildPiece on its prefab, as the component is
        // used directly.
        piece.GetComponent<BuildPiece>()->SetPaletteTexel(ColourPalettePicker::SwatchTexel(swatch));
    }
    if (auto face = piece.GetComponent<PieceFaceTexture>()) {
        // The remainder keeps the cell below cellsInUse; faces run through the cells in table
        // order and start again after the last.
        face->SetCell(index % PieceFaceTexture::cellsInUse);
        face->ApplyCell();
    }
}

}  // namespace

// Both scenes call this before they make any object, so textures and skins are already registered
// when the HUD and the pieces are built.
void BoardScene::RegisterAssets() {
    PieceTextures::RegisterAll();
    ButtonSkins::RegisterAll();
}

void BoardScene::EnsurePersistentController() {
    // The persistent object also holds the free piece's template.
    auto fill = [](PersistentController& controller) {
        PiecePrefabs::FillController(controller);
        GameObject& persistent = *controller.gameObjectPtr();
        // The fill can run more than once on the same controller, since that object outlives a
        // scene. An existing holder is refilled instead of a second one being added.
        auto holder = persistent.GetComponent<TemplateHolder>();
        if (!holder) {
            holder = persistent.AddComponent<TemplateHolder>();
        }
        PiecePrefabs::FillTemplateHolder(*holder);
    };
    // The fill is handed over for a controller made in this call. One that already lives, from an
    // earlier scene for instance, is filled through the instance check that follows, so either way
    // it ends up with the prefabs.
    CreatePersistentObjects({.configureController = fill});
    if (PersistentController::instance) {
        fill(*PersistentController::instance);
    }
}

// Assets and the persistent controller come first, then the HUD and manager, then the view and the
// board. The picture view and the walk-mode scenery come last because they are given the finished
// HUD and board.
void BoardScene::Build() {
    RegisterAssets();
    EnsurePersistentController();
    Ref<GameObject> hud = AddEditorObjects();
    AddView(4.0f, {0.0f, 0.2f, 0.0f});
    Ref<GameObject> board = AddBoard(1.0f);
    AddStartPiece(board);
    EditorHud::BuildPictureView(hud, board, AddScenery());
    WalkModeScenery::Build(board, hud);
}

// Follows the order of Build but opens no level slot, adds no walk-mode scenery and sets the
// table's pieces in place of the start piece.
void BoardScene::BuildShowcase() {
    RegisterAssets();
    EnsurePersistentController();
    Ref<GameObject> hud = AddEditorObjects(false);
    AddView(6.4f, {0.0f, 0.4f, 0.0f});
    // The farthest spot, {-4.5, 4.2}, lies about 6.16 from the centre: outside a rim of 6.0 but
    // inside the widened 6.3.
    Ref<GameObject> board = AddBoard(1.05f);
    EditorHud::BuildPictureView(hud, board, AddScenery());
    int index = 0;
    for (const ShowcaseSpot& spot : kShowcase) {
        // Half the piece's height is added to its position so that it stands on the grass instead
        // of sinking in: a half height of 0.5 puts the middle at local height 0.5. The free piece
        // gets 1.6 more and hovers.
        const Vector3 half = PieceMeshes::HalfSize(spot.kind);
        // Kind 13 alone is turned; the others stay in line with the board's axes.
        const Vector3 euler = spot.kind == 13 ? Vector3(270.0f, 180.0f, 0.0f) : Vector3::zero();
        const float lift = spot.kind == PieceKinds::kFreePieceKind ? 1.6f : 0.0f;
        Ref<GameObject> piece =
            Place(PiecePrefabs::Prefab(spot.kind), board, {spot.x, half.y + lift, spot.z}, euler);
        // The index goes up once per row, whether or not the piece takes a colour or a face.
        Dress(*piece, spot.kind, index++);
    }
}

}  // namespace blockbox
