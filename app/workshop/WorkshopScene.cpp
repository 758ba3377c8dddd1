// Sections: helpers; the world (cameras, stage, model, particles); the screen (view,
// palette, toolbar, busy panel); the wiring.
#include "app/workshop/WorkshopScene.h"

#include "app/SceneCamera.h"
#include "app/workshop/CreatureEntry.h"
#include "app/workshop/GalleryScene.h"
#include "app/workshop/StartModelChooser.h"
#include "app/workshop/UiPlacement.h"
#include "app/workshop/WorkshopArt.h"
#include "app/workshop/WorkshopModels.h"
#include "engine/core/Engine.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/voxel/maker/CameraPreviewPanel.h"
#include "game/voxel/maker/CreationsGallery.h"
#include "game/voxel/maker/ModelOrbitCamera.h"
#include "game/voxel/maker/OrbitGestures.h"
#include "game/voxel/maker/PersistentObjects.h"
#include "game/voxel/maker/VoxelBuildController.h"
#include "game/voxel/maker/VoxelBuildTutorial.h"

namespace blockbox {

using namespace engine;

namespace {

// ---- helpers ------------------------------------------------------------------------

const Color kSky(0.62f, 0.84f, 1.0f, 1.0f);
const Color kViewSky(0.78f, 0.90f, 1.0f, 1.0f);
const Color kStage(0.98f, 0.86f, 0.62f, 1.0f);
// Pixels taken from the screen's lower edge and right side. The view gets the rest: 1130 x 610 on
// a 1280 x 720 screen.
constexpr int kToolbarHeight = 110;
constexpr int kPaletteColumn = 150;

// Returns the image so that a caller can go on to switch off raycastTarget.
Ref<Image> AddImage(const Ref<GameObject>& object, const Ref<Sprite>& sprite) {
    Ref<Image> image = object->AddComponent<Image>();
    image->sprite = sprite;
    return image;
}

// Keeps each tool button's picture lit while its tool is chosen.
class ToolHighlight : public Behaviour {
public:
    Ref<VoxelBuildController> controller;
    Ref<Image> buttons[3];

    // Asks the controller for its tool every frame, so the pictures stay right whichever way the
    // tool was changed: by a button or by the lesson's brush toggle.
    void Update() override {
        for (int tool = 0; tool < 3; ++tool) {
            if (buttons[tool]) {
                // One number serves as button index, Icon value and controller tool, so add,
                // remove and paint must keep the order 0, 1, 2 in all three. With no controller
                // the buttons are drawn unlit.
                buttons[tool]->sprite = WorkshopArt::IconSprite(
                    static_cast<WorkshopArt::Icon>(tool), controller && controller->tool == tool);
            }
        }
    }
};

// Makes the ready models' thumbnails once, on the first visit.
class PredefinedThumbnails : public Behaviour {
public:
    Ref<CreationsGallery> gallery;
    void Start() override {
        // Just key 2 is looked up, and its presence stands for the whole set of pictures.
        if (!PlayerPrefs::HasKey(MakerNames::predefinedThumbnailKeys[2])) {
            gallery->CapturePredefinedThumbnails();
        }
    }
};

// ---- the world ----------------------------------------------------------------------

struct World {
    // Draws into a texture that the screen's ViewArea shows, not to the screen itself.
    Ref<Camera> view;
    Ref<ModelOrbitCamera> orbit;
    // A child of the stage and the parent of the two editable parts; the lesson's model points
    // hang under it as well.
    Ref<GameObject> modelRoot;
    Ref<GameObject> stage;
    Ref<GameObject> predefined;
    Ref<Camera> thumbnailCamera;
    Ref<Camera> predefinedCamera;
    Ref<ParticleSystem> addEffect;
    Ref<ParticleSystem> paintEffect;
    // Lower part first, as WorkshopModels::Fill expects; the chooser refills these same volumes.
    std::vector<Ref<VoxelVolume>> parts;
};

// Sets up a particle system that stays quiet by itself: it does not play on waking and its
// emission is off, so particles appear when other code asks for them. The controller receives one
// for adding and one for painting.
Ref<ParticleSystem> AddSparkles(const std::string& name) {
    Ref<GameObject> object = GameObject::Create(name);
    Ref<ParticleSystem> system = object->AddComponent<ParticleSystem>();
    system->playOnAwake = false;
    system->emission.enabled = false;
    system->startLifetime = 0.5f;
    system->startSpeed = 1.2f;
    system->startSize = 0.06f;
    system->gravityModifier = 0.4f;
    system->maxParticles = 400;
    // In world space, sparkles already in the air stay where they are when the system's object is
    // moved to the next spot.
    system->simulationSpace = ParticleSystemSimulationSpace::World;
    Ref<ParticleSystemRenderer> renderer = object->AddComponent<ParticleSystemRenderer>();
    renderer->renderMode = ParticleSystemRenderMode::Mesh;
    renderer->SetSharedMaterial(New<Material>(Shader::Find("VertexColor")));
    return system;
}

// Makes a camera that draws into the given texture over a plain background. The view and both
// thumbnail cameras come from here and so share one field of view.
Ref<Camera> AddRenderCamera(const std::string& name, const Ref<RenderTexture>& target,
                            Vector3 position, Vector3 lookAt, const Color& background) {
    Ref<GameObject> object = GameObject::Create(name);
    Ref<Camera> camera = object->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = background;
    camera->fieldOfView = 40.0f;
    camera->targetTexture = target;
    object->transform()->SetPosition(position);
    // Has to follow SetPosition, as the direction is worked out from where the camera stands.
    object->transform()->LookAt(lookAt);
    return camera;
}

// Builds everything that has a place in 3D and returns handles to it. The view size is in pixels
// and must equal the size BuildScreen gives to ViewArea, or the picture would be stretched.
World BuildWorld(Vector2 viewSize) {
    World world;
    // Names the layer that MakeParts puts the editable chunks on.
    LayerMask::SetLayerName(MakerNames::modelLayer, MakerNames::partKeyPrefix);
    RenderSettings::ambientLight = Color(0.60f, 0.62f, 0.70f);
    Ref<GameObject> sun = GameObject::Create("Sun");
    sun->AddComponent<Light>()->intensity = 0.8f;
    sun->transform()->SetEulerAngles(Vector3(50.0f, -35.0f, 0.0f));

    // The view: a camera into a texture, orbiting the model's middle.
    const Vector3 middle(0.0f, 1.5f, 0.0f);
    Ref<RenderTexture> viewTexture =
        New<RenderTexture>(static_cast<int>(viewSize.x), static_cast<int>(viewSize.y));
    world.view = AddRenderCamera("ViewCamera", viewTexture, Vector3(0, 0, 0), middle, kViewSky);
    Ref<GameObject> target = GameObject::Create(MakerNames::orbitTargetName);
    target->transform()->SetPosition(middle);
    Ref<OrbitGestures> gestures = world.view->gameObject()->AddComponent<OrbitGestures>();
    world.orbit = world.view->gameObject()->AddComponent<ModelOrbitCamera>();
    gestures->orbitCamera = world.orbit;
    world.orbit->target = target->transform();
    // The start distance lies between the two limits. The model's farthest corner is about 2.8
    // from the orbit's middle, so a camera at the minimum of 3 is still outside the model.
    world.orbit->distance = 7.0f;
    world.orbit->minDistance = 3.0f;
    world.orbit->maxDistance = 14.0f;
    // Replaces the direction AddRenderCamera set. The camera looks down from the model's front on
    // its -x side, the side on which most of the lesson's points lie.
    world.view->transform()->SetRotation(Quaternion::Euler(22.0f, 145.0f, 0.0f));
    const char* pointerNames[3] = {"PointerA", "PointerB", "PointerC"};
    // Holds the addresses of the orbit camera's own fields, so the loop can assign them.
    // BuildTutorial later points pointerA at the lesson's hand instead.
    Ref<GameObject>* pointers[3] = {&world.orbit->pointerA, &world.orbit->pointerB,
                                    &world.orbit->pointerC};
    for (int i = 0; i < 3; ++i) {
        *pointers[i] = GameObject::Create(pointerNames[i]);
    }

    world.stage = GameObject::Create("Stage");
    Ref<GameObject> plate = GameObject::CreatePrimitive(PrimitiveType::Cube);
    plate->name = "StagePlate";
    plate->transform()->SetParent(world.stage->transform(), false);
    plate->transform()->SetLocalScale(Vector3(4.4f, 0.16f, 4.4f));
    // Half the plate's thickness down, so its top is at y = 0, where the model stands. The plate
    // reaches (4.4 - 3.2) / 2 = 0.6 beyond the model on each side.
    plate->transform()->SetLocalPosition(Vector3(0, -0.08f, 0));
    plate->GetComponent<MeshRenderer>()->material()->SetColor(kStage);

    world.modelRoot = GameObject::Create(WorkshopScene::modelRootName);
    // Under the stage, so whatever moves or turns the stage takes the model with it.
    world.modelRoot->transform()->SetParent(world.stage->transform(), false);
    auto parts = WorkshopModels::MakeParts(world.modelRoot->transform(),
                                           WorkshopModels::SharedMaterial(), true);
    // Fill only writes voxels, so the chunks are created after it. BuildScreen lights the dog's
    // button to match this choice.
    WorkshopModels::Fill(WorkshopModels::Model::Dog, parts);
    for (const Ref<VoxelVolume>& part : parts) {
        part->CreateChunks();
    }
    world.parts = parts;

    // Thumbnails: the model from the front corner, on the gallery's card colour.
    Ref<RenderTexture> thumbnail =
        New<RenderTexture>(MakerNames::thumbnailSize, MakerNames::thumbnailSize);
    world.thumbnailCamera = AddRenderCamera(
        "ThumbnailCamera", thumbnail, Vector3(-4.2f, 3.6f, 5.4f), Vector3(0, 1.4f, 0), kViewSky);
    // Switched off so it does not draw every frame; Build hands the camera and its texture to the
    // gallery.
    world.thumbnailCamera->SetEnabled(false);

    // The ready models stand far off, one at a time, for their own thumbnails.
    world.predefined = GameObject::Create("PredefinedModels");
    // The orbit camera goes no farther than 14 from the stage's middle, so 100 units away keeps
    // these models well apart from the edited one.
    world.predefined->transform()->SetPosition(Vector3(100, 0, 0));
    // Same order as the Model enumerators. No one reads the voxels through touch here, so the
    // parts are made without colliders.
    const WorkshopModels::Model models[3] = {WorkshopModels::Model::Dog, WorkshopModels::Model::Car,
                                             WorkshopModels::Model::Robot};
    const char* modelNames[3] = {"Dog", "Car", "Robot"};
    for (int i = 0; i < 3; ++i) {
        Ref<GameObject> holder = GameObject::Create(modelNames[i]);
        holder->transform()->SetParent(world.predefined->transform(), false);
        auto ready =
            WorkshopModels::MakeParts(holder->transform(), WorkshopModels::SharedMaterial(), false);
        WorkshopModels::Fill(models[i], ready);
        for (const Ref<VoxelVolume>& part : ready) {
            part->CreateChunks();
        }
        // The three holders share one spot, so two active at once would run into each other. They
        // start hidden, with their chunks already built.
        holder->SetActive(false);
    }
    Ref<RenderTexture> predefinedTexture =
        New<RenderTexture>(MakerNames::thumbnailSize, MakerNames::thumbnailSize);
    // The thumbnail camera's viewpoint shifted by 100 along x: -4.2 becomes 95.8. Change both
    // together to keep ready and saved models pictured from the same angle.
    world.predefinedCamera =
        AddRenderCamera("PredefinedCamera", predefinedTexture, Vector3(95.8f, 3.6f, 5.4f),
                        Vector3(100, 1.4f, 0), kViewSky);
    world.predefinedCamera->SetEnabled(false);

    world.addEffect = AddSparkles("AddSparkles");
    world.paintEffect = AddSparkles("PaintSparkles");
    return world;
}

// ---- the screen ---------------------------------------------------------------------

// The lesson's points on the dog, in the model's space: a line along its side, a stripe on
// its forehead, two lines lower on the side, its legs, its ear.
const Vector3 kLessonPoints[16] = {
    {-0.85f, 1.20f, 0.50f},  {-0.85f, 1.20f, -0.60f}, {-0.50f, 2.35f, 1.45f},
    {0.50f, 2.35f, 1.45f},   {0.50f, 2.20f, 1.45f},   {-0.50f, 2.20f, 1.45f},
    {-0.85f, 1.00f, 0.60f},  {-0.85f, 1.00f, -0.80f}, {-0.85f, 0.90f, -0.80f},
    {-0.85f, 0.90f, 0.60f},  {-0.72f, 0.60f, 0.50f},  {-0.72f, 0.20f, 0.50f},
    {-0.72f, 0.20f, -0.60f}, {-0.72f, 0.60f, -0.60f}, {-0.81f, 2.30f, 0.90f},
    {-0.81f, 1.80f, 0.90f},
};
// The lesson's colours: palette swatches for button points C, D and E.
constexpr int kLessonSwatches[3] = {6, 2, 0};

// Handles that BuildScreen fills in and that Build and BuildTutorial connect to the controller,
// the gallery, the chooser and the lesson.
struct ScreenParts {
    Ref<Canvas> canvas;
    Ref<RectTransform> view;
    Ref<RectTransform> palette;
    Ref<RectTransform> toolbar;
    Ref<Transform> marker;
    Ref<Button> toolButtons[3];
    // Kept beside the buttons because ToolHighlight swaps these pictures.
    Ref<Image> toolImages[3];
    Ref<Button> save;
    // The ready models' buttons, by WorkshopModels::Model.
    Ref<Button> modelButtons[3];
    Ref<Image> modelImages[3];
    Ref<GameObject> busy;
    Ref<Text> status;
    // Screen positions of the palette's swatches.
    std::vector<Vector2> swatches;
};

// Lays out the screen in pixels, with y counted upwards from the lower edge. PlaceUi takes a
// centre and a size, hence the many halves. Clicks are connected later, in Build.
ScreenParts BuildScreen(const Ref<RenderTexture>& viewTexture, float width, float height) {
    ScreenParts screen;
    Ref<GameObject> canvasObject = GameObject::Create("WorkshopCanvas");
    screen.canvas = canvasObject->AddComponent<Canvas>();
    const Ref<Transform> root = canvasObject->transform();

    const Vector2 viewSize(width - kPaletteColumn, height - kToolbarHeight);
    // On a 1280 x 720 screen the centre is (565, 415), which leaves the lowest 110 pixels to the
    // toolbar.
    Ref<GameObject> view = PlaceUi(
        root, "ViewArea", Vector2(viewSize.x * 0.5f, kToolbarHeight + viewSize.y * 0.5f), viewSize);
    view->AddComponent<RawImage>()->texture = viewTexture;
    screen.view = view->GetComponent<RectTransform>();

    // The palette fills the right column, as tall as it fits.
    const float paletteHeight =
        std::min<float>(WorkshopArt::paletteHeight, height - kToolbarHeight - 20);
    // Shrinks the width by the same factor as the height, so the swatches keep their shape. The 20
    // pixels held back above leave at least 10 over and under the palette.
    const float paletteWidth =
        paletteHeight * WorkshopArt::paletteWidth / WorkshopArt::paletteHeight;
    Ref<GameObject> column = PlaceUi(
        root, "PaletteColumn",
        Vector2(width - kPaletteColumn * 0.5f, kToolbarHeight + (height - kToolbarHeight) * 0.5f),
        Vector2(kPaletteColumn, height - kToolbarHeight));
    AddImage(column, WorkshopArt::Toolbar());
    // Placed after the column and on the same centre, so the column is its backing.
    Ref<GameObject> palette = PlaceUi(
        root, "Palette",
        Vector2(width - kPaletteColumn * 0.5f, kToolbarHeight + (height - kToolbarHeight) * 0.5f),
        Vector2(paletteWidth, paletteHeight));
    AddImage(palette, WorkshopArt::Palette());
    screen.palette = palette->GetComponent<RectTransform>();

    Ref<GameObject> toolbar = PlaceUi(root, "Toolbar", Vector2(width * 0.5f, kToolbarHeight * 0.5f),
                                      Vector2(width, kToolbarHeight));
    AddImage(toolbar, WorkshopArt::Toolbar());
    // Build passes this on as the controller's blockingArea. It spans the full width, including
    // the part below the palette column.
    screen.toolbar = toolbar->GetComponent<RectTransform>();
    const char* toolNames[3] = {"AddTool", "RemoveTool", "PaintTool"};
    for (int tool = 0; tool < 3; ++tool) {
        // Centres at x = 70, 182 and 294, halfway up the toolbar. The model buttons' sums start
        // from that 294.
        Ref<GameObject> button =
            PlaceUi(root, toolNames[tool], Vector2(70.0f + tool * 112.0f, 55.0f),
                    Vector2(WorkshopArt::iconSize, WorkshopArt::iconSize));
        // The add tool is drawn lit from the start; ToolHighlight takes over with its first
        // Update.
        screen.toolImages[tool] = AddImage(
            button, WorkshopArt::IconSprite(static_cast<WorkshopArt::Icon>(tool), tool == 0));
        screen.toolButtons[tool] = button->AddComponent<Button>();
    }
    // The ready models sit between the tools and the save button.
    const float modelsMiddle =
        (294.0f + WorkshopArt::iconSize * 0.5f + width - 75.0f - WorkshopArt::iconSize * 0.5f) *
        0.5f;
    // The half icons cancel out in modelsMiddle, which leaves (219 + width) / 2: on a 1280 wide
    // screen the buttons stand at x = 641.5, 749.5 and 857.5.
    for (int model = 0; model < 3; ++model) {
        Ref<GameObject> button = PlaceUi(root, WorkshopScene::modelButtonNames[model],
                                         Vector2(modelsMiddle + (model - 1) * 108.0f, 55.0f),
                                         Vector2(WorkshopArt::iconSize, WorkshopArt::iconSize));
        // The dog is lit because BuildWorld fills the editable parts with it.
        screen.modelImages[model] = AddImage(
            button, WorkshopArt::ModelIcon(static_cast<WorkshopModels::Model>(model), model == 0));
        screen.modelButtons[model] = button->AddComponent<Button>();
    }
    Ref<GameObject> save = PlaceUi(root, "SaveButton", Vector2(width - 75.0f, 55.0f),
                                   Vector2(WorkshopArt::iconSize, WorkshopArt::iconSize));
    AddImage(save, WorkshopArt::IconSprite(WorkshopArt::Icon::Save, false));
    screen.save = save->AddComponent<Button>();

    // The marker rings the chosen swatch; it starts on red, the first paint colour.
    const Vector2 first = WorkshopArt::SwatchCentre(0);
    // Turns distances in the palette picture into screen pixels. A swatch is then the palette's
    // left or lower edge plus its scaled distance from that edge.
    const float scale = paletteHeight / WorkshopArt::paletteHeight;
    Ref<GameObject> marker =
        PlaceUi(root, "ColourMarker",
                Vector2(width - kPaletteColumn * 0.5f - paletteWidth * 0.5f + first.x * scale,
                        kToolbarHeight + (height - kToolbarHeight - paletteHeight) * 0.5f +
                            first.y * scale),
                Vector2(56, 56));
    // The marker lies on top of a swatch, so it must let the touch through.
    AddImage(marker, WorkshopArt::Marker())->raycastTarget = false;
    screen.marker = marker->transform();
    // Same sum as for the marker, so entry 0 is where the marker starts. The lesson reads entries
    // 6, 2 and 0, which means the palette needs at least seven swatches.
    for (int i = 0; i < WorkshopArt::paletteColumns * WorkshopArt::paletteRows; ++i) {
        const Vector2 at = WorkshopArt::SwatchCentre(i);
        screen.swatches.emplace_back(
            width - kPaletteColumn * 0.5f - paletteWidth * 0.5f + at.x * scale,
            kToolbarHeight + (height - kToolbarHeight - paletteHeight) * 0.5f + at.y * scale);
    }

    screen.busy =
        PlaceUi(root, "BusyPanel", Vector2(width * 0.5f, height * 0.5f), Vector2(width, height));
    // Unlike the marker's, this image keeps its raycastTarget, so while the panel is shown it
    // catches touches over the whole screen.
    Ref<Image> shade = screen.busy->AddComponent<Image>();
    shade->color = Color(0.1f, 0.14f, 0.3f, 0.55f);
    // Centres are measured from the parent's lower left corner. The panel is as large as the
    // screen, so the screen's middle works here too.
    Ref<GameObject> label = PlaceUi(screen.busy->transform(), "BusyText",
                                    Vector2(width * 0.5f, height * 0.5f), Vector2(width, 80));
    screen.status = label->AddComponent<Text>();
    screen.status->fontSize = 34;
    screen.status->alignment = TextAnchor::MiddleCenter;
    screen.status->color = Color::white();
    // Hidden until the save button's listener in Build shows it.
    screen.busy->SetActive(false);
    return screen;
}

// Makes an empty object that marks a position for the lesson. With a parent the position is local
// and follows the parent; without one it is absolute, which suits screen points.
Ref<Transform> Point(const char* name, Vector3 at, const Ref<Transform>& parent = nullptr) {
    Ref<GameObject> point = GameObject::Create(name);
    if (parent) {
        point->transform()->SetParent(parent, false);
        point->transform()->SetLocalPosition(at);
    } else {
        point->transform()->SetPosition(at);
    }
    return point->transform();
}

// A speech bubble with a short text, its tail towards what it is about.
Ref<GameObject> AddHint(const Ref<Transform>& parent, const char* name, const char* words,
                        Vector2 centre, Vector2 size, WorkshopArt::Tail tail) {
    Ref<GameObject> hint = PlaceUi(parent, name, centre, size);
    AddImage(hint,
             WorkshopArt::HintBubble(static_cast<int>(size.x), static_cast<int>(size.y), tail))
        ->raycastTarget = false;
    // The words sit in the bubble's body, off the tail.
    const float tailSize = static_cast<float>(WorkshopArt::tailLength);
    // A tail pointing down takes its length from the lower side, so the words move up by half of
    // it; a tail to the right moves them left by half.
    const Vector2 body = tail == WorkshopArt::Tail::Down
                             ? Vector2(size.x * 0.5f, (size.y + tailSize) * 0.5f)
                             : Vector2((size.x - tailSize) * 0.5f, size.y * 0.5f);
    Ref<GameObject> label = PlaceUi(hint->transform(), "Words", body, size);
    Ref<Text> text = label->AddComponent<Text>();
    text->text = words;
    text->fontSize = tail == WorkshopArt::Tail::Down ? 34 : 28;
    text->fontStyle = FontStyle::Bold;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = Color(0.22f, 0.24f, 0.36f, 1.0f);
    // Bubble and words both let touches pass to whatever is under them.
    text->raycastTarget = false;
    return hint;
}

// The first visit's lesson: the hand, a skip button, two hints and the points the hand
// visits.
Ref<VoxelBuildTutorial> BuildTutorial(const ScreenParts& screen, const World& world,
                                      const Ref<VoxelBuildController>& controller,
                                      const Ref<CreationsGallery>& gallery, float width,
                                      float height) {
    // Covers the whole screen, so positions inside it are the same numbers as screen positions.
    Ref<GameObject> object = PlaceUi(screen.canvas->transform(), WorkshopScene::tutorialName,
                                     Vector2(width * 0.5f, height * 0.5f), Vector2(width, height));
    // Kept asleep while the fields are filled, so the lesson does not wake with half of them
    // unset. It is switched on as the last step.
    object->SetActive(false);
    Ref<VoxelBuildTutorial> tutorial = object->AddComponent<VoxelBuildTutorial>();
    Ref<GameObject> hand = PlaceUi(object->transform(), "Hand", Vector2(250, 330),
                                   Vector2(WorkshopArt::handSize, WorkshopArt::handSize));
    // Moves the pivot to the fingertip, so placing the hand at a point puts the finger, not the
    // picture's middle, on it.
    hand->GetComponent<RectTransform>()->SetPivot(
        Vector2(WorkshopArt::handTipX, WorkshopArt::handTipY));
    AddImage(hand, WorkshopArt::Hand())->raycastTarget = false;
    // The centre is 40 pixels in from the view's upper right corner, clear of the palette column.
    Ref<GameObject> skip =
        PlaceUi(object->transform(), WorkshopScene::skipButtonName,
                Vector2(width - kPaletteColumn - 40.0f, height - 40.0f), Vector2(56, 56));
    AddImage(skip, WorkshopArt::IconSprite(WorkshopArt::Icon::Close, false));
    skip->AddComponent<Button>()->onClick.AddListener([tutorial] {
        if (tutorial) {
            tutorial->Skip();
        }
    });

    // Two hints while the lesson gets ready: watch the hand, and the way out of the lesson.
    tutorial->hintA = AddHint(object->transform(), WorkshopScene::hintNames[0], "Watch the hand!",
                              Vector2(310, 430), Vector2(360, 92), WorkshopArt::Tail::Down);
    // The offsets are half the skip button, 28, and 70 more. With the bubble's own half width of
    // 65, that leaves 5 pixels between its tail and the button.
    tutorial->hintB =
        AddHint(object->transform(), WorkshopScene::hintNames[1], "Skip",
                Vector2(width - kPaletteColumn - 40.0f - 28.0f - 70.0f, height - 40.0f),
                Vector2(130, 64), WorkshopArt::Tail::Right);

    // The brush's toggle, which the lesson turns on.
    Ref<GameObject> toggleObject = GameObject::Create("BrushToggle");
    Ref<Toggle> toggle = toggleObject->AddComponent<Toggle>();
    // Starts off without calling listeners, so that turning it on later is a real change.
    toggle->SetIsOnWithoutNotify(false);
    Ref<CreationsGallery> target = gallery;
    toggle->onValueChanged.AddListener([target](bool on) {
        // Reacts to switching on only; switching off leaves the current tool alone.
        if (on && target) {
            target->SelectPaintTool();
        }
    });

    // The controller and the orbit camera both get the hand as their pointer, so the same object
    // that is seen moving is the one they follow. This replaces the plain PointerA from
    // BuildWorld.
    controller->pointerObject = hand->transform();
    world.orbit->pointerA = hand;
    tutorial->hand = hand;
    tutorial->buildController = controller;
    tutorial->orbitCamera = world.orbit;
    tutorial->gallery = gallery;
    tutorial->viewCamera = world.view;
    tutorial->viewArea = screen.view;
    tutorial->canvas = screen.canvas;
    tutorial->toolToggle = toggle;
    // The same point the hand was placed at, so the lesson starts and rests without a jump.
    tutorial->restPoint = Point("LessonRest", Vector3(250, 330, 0));
    // Same height as the rest point, so the orbit drag is purely sideways.
    tutorial->orbitEndPoint =
        Point("LessonOrbitEnd", Vector3(250 + VoxelBuildTutorial::orbitDragLength, 330, 0));
    auto swatch = [&screen](int index) {
        return Vector3(screen.swatches[index].x, screen.swatches[index].y, 0);
    };
    // The order is fixed: brush, save, then the three colours. The positions are copied now, so
    // they would not follow a button that moved later, and the buttons must already be laid out.
    tutorial->buttonPoints = {
        Point("LessonBrush", screen.toolButtons[2]->gameObjectPtr()->transformPtr()->position()),
        Point("LessonSave", screen.save->gameObjectPtr()->transformPtr()->position()),
        Point("LessonColourC", swatch(kLessonSwatches[0])),
        Point("LessonColourD", swatch(kLessonSwatches[1])),
        Point("LessonColourE", swatch(kLessonSwatches[2]))};
    // Names count from 1, indices from 0. The points float just off the dog's surface: its side
    // begins at cell 8, x = -0.8, and the points beside it use -0.85. They fit the dog only, not
    // the car or the robot.
    for (int i = 0; i < 16; ++i) {
        tutorial->modelPoints[i] = Point(("LessonPoint" + std::to_string(i + 1)).c_str(),
                                         kLessonPoints[i], world.modelRoot->transform());
    }
    object->SetActive(true);
    return tutorial;
}

}  // namespace

// ---- the wiring ---------------------------------------------------------------------

void WorkshopScene::Build() {
    // The lower limits keep the sizes worked out from these positive: at 320 x 240 the view is
    // still 170 x 130 and the palette may be up to 110 high.
    const float width = static_cast<float>(std::max(Screen::width(), 320));
    const float height = static_cast<float>(std::max(Screen::height(), 240));
    // With an empty culling mask this camera draws the sky colour and no objects; the world
    // reaches the screen through the view's texture.
    SceneCamera::Add(kSky, 40.0f, Vector3(0, 0, -10), Vector3::zero())->cullingMask = 0;

    // Comes before BuildScreen, which needs the view camera's texture.
    World world = BuildWorld(Vector2(width - kPaletteColumn, height - kToolbarHeight));
    ScreenParts screen = BuildScreen(world.view->targetTexture, width, height);

    Ref<GameObject> object = GameObject::Create(controllerName);
    object->SetActive(false);  // wakes once every field is set
    Ref<VoxelBuildController> controller = object->AddComponent<VoxelBuildController>();
    controller->viewCamera = world.view;
    controller->viewArea = screen.view;
    controller->paletteArea = screen.palette;
    controller->blockingArea = screen.toolbar;
    // Searches under the model root, so the ready models far off are not among the volumes to
    // edit.
    controller->editedVolumes = world.modelRoot->GetComponentsInChildren<VoxelVolume>();
    controller->colourMarker = screen.marker;
    controller->addEffect = world.addEffect;
    controller->paintEffect = world.paintEffect;
    controller->canvas = screen.canvas;
    controller->modelRoot = world.modelRoot;

    Ref<CreationsGallery> gallery = object->AddComponent<CreationsGallery>();
    gallery->busyPanel = screen.busy;
    gallery->predefinedModels = world.predefined;
    gallery->statusLabel = screen.status;
    // The very textures the two thumbnail cameras draw into, so the gallery can read what those
    // cameras drew.
    gallery->thumbnailTexture = world.thumbnailCamera->targetTexture;
    gallery->predefinedThumbnailTexture = world.predefinedCamera->targetTexture;
    gallery->saveButton = screen.save;
    gallery->modelRoot = world.modelRoot;
    gallery->stage = world.stage;
    gallery->thumbnailCamera = world.thumbnailCamera;
    gallery->predefinedThumbnailCamera = world.predefinedCamera;
    gallery->placeholderSprite = WorkshopArt::Placeholder();
    Ref<CameraPreviewPanel> preview = object->AddComponent<CameraPreviewPanel>();
    gallery->previewPanel = preview;

    Ref<CreationsGallery> target = gallery;
    // Tool changes go through the gallery, not straight to the controller; the lesson's brush
    // toggle takes the same way.
    screen.toolButtons[0]->onClick.AddListener([target] { target->SelectAddTool(); });
    screen.toolButtons[1]->onClick.AddListener([target] { target->SelectRemoveTool(); });
    screen.toolButtons[2]->onClick.AddListener([target] { target->SelectPaintTool(); });
    // The gallery's own listener saves; this one says so while it happens.
    Ref<GameObject> busy = screen.busy;
    Ref<Text> status = screen.status;
    screen.save->onClick.AddListener([busy, status] {
        busy->SetActive(true);
        status->text = MakerNames::savingText;
    });

    Ref<StartModelChooser> chooser = object->AddComponent<StartModelChooser>();
    chooser->parts = world.parts;
    for (int model = 0; model < 3; ++model) {
        // The chooser is given the pictures, not the Button components, so clicks are connected
        // separately here.
        chooser->buttons[model] = screen.modelImages[model];
        // The index is captured by value; a reference to the loop variable would be dead by the
        // time of a click.
        screen.modelButtons[model]->onClick.AddListener([chooser, model] {
            if (chooser) {
                chooser->Choose(static_cast<WorkshopModels::Model>(model));
            }
        });
    }

    object->AddComponent<PredefinedThumbnails>()->gallery = gallery;
    // BuildTutorial copies the positions of the brush and save buttons, so the layout has to be
    // brought up to date first.
    Canvas::ForceUpdateCanvases();
    BuildTutorial(screen, world, controller, gallery, width, height);
    Ref<ToolHighlight> highlight = object->AddComponent<ToolHighlight>();
    highlight->controller = controller;
    for (int tool = 0; tool < 3; ++tool) {
        highlight->buttons[tool] = screen.toolImages[tool];
    }
    // Wakes the controller, gallery, chooser and the other components together, after the lesson
    // has been connected to them.
    object->SetActive(true);

    // Zero means no saved model was asked for, and the dog stays. Otherwise the slot replaces the
    // dog, and the chooser's choice is cleared because the model is none of the three. Resetting
    // the slot lets the next plain visit start with the dog again.
    if (openedSlot > 0) {
        controller->LoadSlot(false, openedSlot);
        chooser->ClearChoice();
        openedSlot = 0;
    }
}

void WorkshopScene::OpenSavedModel(int slot) {
    // Set before the scene is loaded, because Build reads it. It has to be above zero; any other
    // value opens the workshop with the dog.
    openedSlot = slot;
    SceneManager::LoadScene(sceneName);
}

// Has to run before either scene is loaded by name, since it ties each name to the function that
// builds the scene.
void RegisterWorkshopContent() {
    SetDefaultCreatureEntry(CreatureEntry::Prefab());
    SceneManager::RegisterScene(WorkshopScene::sceneName, WorkshopScene::Build);
    SceneManager::RegisterScene(GalleryScene::sceneName, GalleryScene::Build);
}

}  // namespace blockbox
