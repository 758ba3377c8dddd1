/*
 * Builds a block scene with two cameras, then leaves the timed part to a director object. Build
 * creates the cameras, blocks, card and guide first and hands the director references to them. The
 * director's coroutine takes a picture through the second camera, puts it on the card, sends the
 * card to a corner and finally lets the guide speak. The card and the guide share one canvas.
 */
#include "app/foundation/GuideShowcaseScene.h"

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/foundation/FeedbackPopup.h"
#include "game/foundation/FoundationMediaNames.h"
#include "game/foundation/ImageUtil.h"
#include "game/foundation/PopupArt.h"
#include "game/foundation/SoundManager.h"
#include "game/voxel/maker/GuideArt.h"
#include "game/voxel/maker/GuideCharacter.h"
#include "game/voxel/maker/MakerNames.h"

namespace blockbox {
namespace {

using namespace engine;

const Color kSky(0.56f, 0.82f, 1.0f, 1.0f);
const Color kBoard(0.42f, 0.80f, 0.36f, 1.0f);

// Position is the cube's centre, so a block stands on the board when its y is half its height: the
// trunk is 1.8 high and sits at 0.9.
struct Block {
    Vector3 position;
    Vector3 scale;
    Color colour;
};

// A small house with a tree beside it.
const Block kBlocks[] = {
    {{-0.6f, 0.5f, 0.0f}, {1, 1, 1}, Color(0.93f, 0.12f, 0.14f)},
    {{0.6f, 0.5f, 0.0f}, {1, 1, 1}, Color(0.10f, 0.55f, 0.90f)},
    {{0.0f, 1.5f, 0.0f}, {2.2f, 1, 1}, Color(0.99f, 0.85f, 0.10f)},
    {{0.0f, 2.3f, 0.0f}, {1.4f, 0.6f, 1}, Color(1.0f, 0.55f, 0.10f)},
    {{2.2f, 0.9f, 0.4f}, {0.4f, 1.8f, 0.4f}, Color(0.55f, 0.34f, 0.2f)},
    {{2.2f, 2.2f, 0.4f}, {1.2f, 1.2f, 1.2f}, Color(0.20f, 0.72f, 0.29f)},
    {{-2.1f, 0.35f, -0.6f}, {0.7f, 0.7f, 0.7f}, Color(0.58f, 0.30f, 0.78f)},
};

void Paint(const Ref<GameObject>& object, const Color& colour) {
    if (auto renderer = object->GetComponent<MeshRenderer>()) {
        renderer->material()->SetColor(colour);
    }
}

Ref<Camera> AddCamera(const std::string& name, Vector3 position) {
    Ref<GameObject> object = GameObject::Create(name);
    Ref<Camera> camera = object->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = kSky;
    camera->fieldOfView = 45.0f;
    object->transform()->SetPosition(position);
    // Both cameras aim at this one point, so the card's picture stays centred on the same spot as
    // the main view from another side.
    object->transform()->LookAt(Vector3(0.3f, 1.1f, 0.0f));
    return camera;
}

void AddCreation() {
    Ref<GameObject> sun = GameObject::Create("Sun");
    sun->AddComponent<Light>()->intensity = 0.7f;
    sun->transform()->SetEulerAngles(Vector3(50.0f, -35.0f, 0.0f));

    Ref<GameObject> board = GameObject::CreatePrimitive(PrimitiveType::Cube);
    board->name = "Board";
    board->transform()->SetLocalScale(Vector3(7.0f, 0.2f, 4.5f));
    // At 0.2 thick and centred on -0.1, the board has its top at exactly y = 0, the ground level
    // that the block positions count from.
    board->transform()->SetPosition(Vector3(0.0f, -0.1f, 0.0f));
    Paint(board, kBoard);
    for (const Block& block : kBlocks) {
        Ref<GameObject> cube = GameObject::CreatePrimitive(PrimitiveType::Cube);
        cube->name = "ShowcaseBlock";
        cube->transform()->SetPosition(block.position);
        cube->transform()->SetLocalScale(block.scale);
        Paint(cube, block.colour);
    }
}

// Runs the show: the picture pops in and flies to the corner, then the guide comes.
class ShowcaseDirector : public Behaviour {
public:
    // Build sets these after adding the component. They are first read after the opening wait in
    // Show, so they must be filled in by then.
    Ref<Camera> pictureCamera;
    Ref<GameObject> card;
    Ref<GuideCharacter> guide;

    void Start() override { StartCoroutine(Show()); }

private:
    Coroutine Show() {
        co_yield WaitForSeconds(0.2f);
        // The picture goes onto the card before the card is shown. If the card has no such child,
        // it still pops in, just without the snapshot.
        if (Ref<Transform> picture =
                card->transform()->Find(FoundationMediaNames::popupPictureChildName)) {
            picture->gameObject()->GetComponent<Image>()->sprite =
                ImageUtil::CameraToSprite(pictureCamera);
        }
        const float width = static_cast<float>(Screen::width());
        const float height = static_cast<float>(Screen::height());
        // Uses the feedback pop-up, one of the persistent objects made after a scene load. On a
        // 1280 by 720 screen the two points are (640, 360) and (1110, 590).
        FeedbackPopup::instance->PopIn(card, Vector3(width * 0.5f, height * 0.5f, 0.0f),
                                       Vector3(width - 170.0f, height - 130.0f, 0.0f));
        co_yield WaitForSeconds(0.5f);
        // The text is set before Say so that the bubble already holds the greeting when the guide
        // speaks.
        guide->bubbleLabel->text = GuideShowcaseScene::greetingText;
        guide->Say(GuideShowcaseScene::greetingMessage, MakerNames::guideWaveControllerName, -80.0f,
                   60.0f, 0.0f);
    }
};

}  // namespace

void GuideShowcaseScene::Build() {
    Ref<Camera> main = AddCamera("Main Camera", Vector3(0.8f, 4.2f, -9.0f));
    main->gameObject()->tag = "MainCamera";
    // The card's picture: the same creation, seen from a little to the side.
    Ref<Camera> picture = AddCamera("PictureCamera", Vector3(-3.0f, 3.6f, -7.5f));
    // The card made below is 300 by 224, which is 20 wider and 24 higher than this picture.
    picture->targetTexture = New<RenderTexture>(280, 200);
    // Switched off so that it does not render every frame; the director takes one picture through
    // it when the show starts.
    picture->SetEnabled(false);
    AddCreation();
    GameObject::Create("SoundManager")->AddComponent<SoundManager>();

    Ref<GameObject> canvas = GameObject::Create("ShowcaseCanvas");
    canvas->AddComponent<Canvas>();
    Ref<GameObject> card = PopupArt::CreatePictureCard(canvas->transform(), Vector2(300, 224));
    card->name = cardName;
    Ref<GuideCharacter> guide = GuideArt::CreateGuide(canvas->transform(), Vector2(110, 96));

    // Comes last because the director needs the picture camera, the card and the guide to exist
    // already.
    Ref<ShowcaseDirector> director =
        GameObject::Create("ShowcaseDirector")->AddComponent<ShowcaseDirector>();
    director->pictureCamera = picture;
    director->card = card;
    director->guide = guide;
}

}  // namespace blockbox
