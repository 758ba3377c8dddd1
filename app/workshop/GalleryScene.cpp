// Sections: the meadow; the screen; the wiring.
#include "app/workshop/GalleryScene.h"

#include <algorithm>

#include "app/SceneCamera.h"
#include "app/workshop/UiPlacement.h"
#include "app/workshop/WorkshopArt.h"
#include "app/workshop/WorkshopScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/voxel/maker/CreationsGallery.h"
#include "game/voxel/maker/ModelSaves.h"

namespace blockbox {

using namespace engine;

namespace {

// File-local colours for the camera background and the meadow's blocks; alpha is 1 throughout, so
// the scenery is opaque.
const Color kSky(0.60f, 0.84f, 1.0f, 1.0f);
const Color kGrass(0.28f, 0.54f, 0.24f, 1.0f);
const Color kFence(0.98f, 0.96f, 0.90f, 1.0f);
const Color kTrunk(0.55f, 0.34f, 0.20f, 1.0f);
const Color kLeaves(0.20f, 0.62f, 0.28f, 1.0f);
// Twelve tiles at the 40 unit spacing used in Build take 480 canvas units; a thirteenth model
// starts a second row.
constexpr int kTilesPerRow = 12;

// ---- the meadow ---------------------------------------------------------------------

Ref<GameObject> Block(const char* name, Vector3 position, Vector3 scale, const Color& colour) {
    Ref<GameObject> cube = GameObject::CreatePrimitive(PrimitiveType::Cube);
    cube->name = name;
    // The position is the cube's middle, so a post 0.5 tall has to be placed at y = 0.25 to stand
    // on the ground.
    cube->transform()->SetPosition(position);
    cube->transform()->SetLocalScale(scale);
    cube->GetComponent<MeshRenderer>()->material()->SetColor(colour);
    return cube;
}

void BuildMeadow() {
    RenderSettings::ambientLight = Color(0.62f, 0.64f, 0.70f);
    Ref<GameObject> sun = GameObject::Create("Sun");
    sun->AddComponent<Light>()->intensity = 0.8f;
    sun->transform()->SetEulerAngles(Vector3(55.0f, -30.0f, 0.0f));

    // The slab is 0.2 thick and centred at -0.1, which puts its upper face at y = 0, the level the
    // posts and trunks stand on.
    Block("Meadow", Vector3(0, -0.1f, 0), Vector3(13, 0.2f, 10), kGrass);
    // A low fence round the meadow.
    for (int i = 0; i <= 12; ++i) {
        // Thirteen posts, one unit apart, from x = -6 to x = 6.
        const float x = -6.0f + i;
        Block("FencePost", Vector3(x, 0.25f, 4.7f), Vector3(0.14f, 0.5f, 0.14f), kFence);
    }
    // The rail ends at 6.1 either side, just past the outer faces of the end posts at 6.07.
    Block("FenceRail", Vector3(0, 0.38f, 4.7f), Vector3(12.2f, 0.08f, 0.06f), kFence);
    for (float x : {-5.6f, 5.4f}) {
        Block("TreeTrunk", Vector3(x, 0.6f, 3.6f), Vector3(0.3f, 1.2f, 0.3f), kTrunk);
        // The crown starts at y = 1.05 while the trunk ends at 1.2, so the two overlap and no gap
        // shows.
        Block("TreeTop", Vector3(x, 1.6f, 3.6f), Vector3(1.3f, 1.1f, 1.3f), kLeaves);
    }
}

// ---- the screen ---------------------------------------------------------------------

// Fills the tiles once the gallery has found the persistent controller.
class GalleryStarter : public Behaviour {
public:
    // Has to be set before Start runs; Build assigns it while the object is still inactive.
    Ref<CreationsGallery> gallery;
    void Start() override { gallery->LoadThumbnails(); }
};

}  // namespace

// ---- the wiring ---------------------------------------------------------------------

void GalleryScene::Build() {
    // The lower limits keep the layout usable when the screen reports a tiny or zero size: the
    // canvas is then still 160 by 120 units.
    const float width = static_cast<float>(std::max(Screen::width(), 320));
    const float height = static_cast<float>(std::max(Screen::height(), 240));
    SceneCamera::Add(kSky, 42.0f, Vector3(0.0f, 6.2f, -9.6f), Vector3(0.0f, 0.2f, 0.6f));
    BuildMeadow();

    Ref<GameObject> canvasObject = GameObject::Create("GalleryCanvas");
    Ref<Canvas> canvas = canvasObject->AddComponent<Canvas>();
    // Tiles are 35 units (the thumbnail size the gallery gives them) drawn twice as big.
    constexpr float scale = 2.0f;
    canvas->SetScaleFactor(scale);
    const Ref<Transform> root = canvasObject->transform();
    // PlaceUi works in canvas units, not pixels: a screen 1280 pixels wide gives 640 units.
    const float units = width / scale;

    Ref<GameObject> title =
        PlaceUi(root, "Title", Vector2(units * 0.5f, height / scale - 22), Vector2(units, 30));
    Ref<Text> label = title->AddComponent<Text>();
    label->text = "My creatures";
    label->fontSize = 20;
    label->fontStyle = FontStyle::Bold;
    label->alignment = TextAnchor::MiddleCenter;
    label->color = Color(0.18f, 0.24f, 0.42f, 1.0f);

    Ref<GameObject> build =
        PlaceUi(root, buildButtonName, Vector2(30, height / scale - 30), Vector2(48, 48));
    // 48 units at scale 2 are 96 pixels, the icon's own size, so it is drawn without resampling.
    build->AddComponent<Image>()->sprite = WorkshopArt::IconSprite(WorkshopArt::Icon::Build, false);
    build->AddComponent<Button>()->onClick.AddListener(
        [] { SceneManager::LoadScene(WorkshopScene::sceneName); });

    Ref<GameObject> galleryObject = GameObject::Create(galleryObjectName);
    // Held inactive until the end of Build, so the placeholder, the image list and the starter are
    // in place before the gallery goes live.
    galleryObject->SetActive(false);
    Ref<CreationsGallery> gallery = galleryObject->AddComponent<CreationsGallery>();
    gallery->placeholderSprite = WorkshopArt::Placeholder();
    // A count of zero builds no tiles and leaves the image list empty.
    const int count = std::clamp(ModelSaves::SavedModelCount(), 0, MakerNames::maxSavedModels);
    const int perRow = std::min(kTilesPerRow, std::max(count, 1));
    for (int i = 0; i < count; ++i) {
        const int row = i / kTilesPerRow, column = i % kTilesPerRow;
        // The first row is centred: three tiles sit at -40, 0 and 40 from the middle. A second row
        // goes above it at y = 66 and keeps the same columns, so it fills from the left.
        const Vector2 centre(units * 0.5f + (column - (perRow - 1) * 0.5f) * 40.0f,
                             26.0f + row * 40.0f);
        Ref<GameObject> card = PlaceUi(root, std::string(tileNamePrefix) + std::to_string(i + 1),
                                       centre, Vector2(40, 40));
        card->AddComponent<Image>()->sprite = WorkshopArt::TileCard();
        // A tap opens the model again on the build screen.
        const int slot = i + 1;
        // Slots count from 1. The listener holds its own copy of the number because it runs long
        // after the loop has ended.
        card->AddComponent<Button>()->onClick.AddListener(
            [slot] { WorkshopScene::OpenSavedModel(slot); });
        // The card's face spans pixels 3 to 79 of 80 above its shadow, so its middle is at 41
        // pixels, or 20.5 units.
        Ref<GameObject> picture =
            PlaceUi(card->transform(), "Thumbnail", Vector2(20, 20.5f), Vector2(35, 35));
        Ref<RectTransform> rect = picture->GetComponent<RectTransform>();
        Ref<Image> image = picture->AddComponent<Image>();
        image->sprite = WorkshopArt::Placeholder();
        // Pushed in slot order: index i belongs to saved model i + 1.
        gallery->thumbnailImages.push_back(image);
    }
    galleryObject->AddComponent<GalleryStarter>()->gallery = gallery;
    galleryObject->SetActive(true);
}

}  // namespace blockbox
