/*
 * Builds the objects of the sharing screens and wires them together. AddToEditor adds to a scene
 * that already holds the manager and the gate, which it looks up by name, and creates the saver,
 * uploader, recorder and their notices itself. The gallery is a scene of its own: Register hands
 * its builder to the scene manager, and the builder sets up camera, canvas and banner strip before
 * it links them to the gallery. Components are joined by references set here or by tags and object
 * names.
 */
#include "app/sharing/SharingContent.h"

#include "app/sharing/SharingArt.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GUITexture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/DelayedDeactivator.h"
#include "game/foundation/EditorState.h"
#include "game/foundation/FoundationNames.h"
#include "game/sharing/CreationSaver.h"
#include "game/sharing/CreationUploader.h"
#include "game/sharing/OnlineGallery.h"
#include "game/sharing/PromoBannerStrip.h"
#include "game/sharing/RecordButton.h"
#include "game/sharing/ReplayRecorder.h"
#include "game/sharing/SharingNames.h"
#include "game/sharing/SupportMail.h"
#include "game/sharing/SwipeArrowGate.h"

namespace blockbox {

using engine::Color;
using engine::GameObject;
using engine::GUITexture;
using engine::Ref;
using engine::Vector2;
using engine::Vector3;
using N = SharingNames;

namespace {

// A screen picture at a viewport place; `size` is its height as a share of the screen's,
// kept square.
Ref<GameObject> ScreenPicture(const std::string& name, const Ref<engine::Texture2D>& texture,
                              const Vector3& place, float size) {
    Ref<GameObject> object = GameObject::Create(name);
    object->transformPtr()->SetPosition(place);
    // Height over width, because `size` is a share of the height here. On a 1600 by 900 screen a
    // size of 0.45 is 405 pixels high, and 0.45 * 0.5625 of the width is 405 pixels too.
    float aspect =
        static_cast<float>(engine::Screen::height()) / std::max(1, engine::Screen::width());
    object->transformPtr()->SetLocalScale(Vector3(size * aspect, size, 1));
    object->AddComponent<GUITexture>()->texture = texture;
    return object;
}

// A line of large friendly text across the screen at height `y` (0..1), hidden.
Ref<engine::Text> Notice(const Ref<GameObject>& canvas, const std::string& name, float y) {
    Ref<GameObject> object = GameObject::Create(name);
    object->transformPtr()->SetParent(canvas->transform(), false);
    auto text = object->AddComponent<engine::Text>();
    text->fontSize = 44;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->color = Color(0.16f, 0.26f, 0.5f, 1.0f);
    auto rect = engine::RectTransform::Ensure(*object);
    // Both anchors share one height, so the line spans 0.1 to 0.9 of the canvas across while its
    // height comes from the 90 in the size below.
    rect->SetAnchorMin(Vector2(0.1f, y));
    rect->SetAnchorMax(Vector2(0.9f, y));
    rect->SetSizeDelta(Vector2(0, 90));
    object->SetActive(false);
    return text;
}

// The save's preview: the saver puts the screen into the editor's snapshot image and the
// pop-up flies it back; shown in the middle at two thirds of the screen.
void DressSavePreview() {
    // Finds the editor's state through the manager object, so it has to run after that object is
    // made; without the manager, state or image nothing is changed.
    Ref<GameObject> manager = GameObject::Find(FoundationNames::managerObjectName);
    Ref<EditorState> state = manager ? manager->GetComponent<EditorState>() : nullptr;
    if (!state || !state->snapshotImage) {
        return;
    }
    Ref<engine::Image> image = state->snapshotImage;
    image->color = Color::white();
    image->preserveAspect = true;
    auto rect = engine::RectTransform::Ensure(*image->gameObject());
    // From 1/6 to 5/6 is two thirds of each side. The zero size and offset below clear whatever
    // layout the image had, so the anchors alone decide its frame.
    rect->SetAnchorMin(Vector2(1.0f / 6, 1.0f / 6));
    rect->SetAnchorMax(Vector2(5.0f / 6, 5.0f / 6));
    rect->SetSizeDelta(Vector2(0, 0));
    rect->SetAnchoredPosition(Vector2(0, 0));
}

}  // namespace

void SharingContent::Register() {
    // Passes the builder itself and does not call it, so no gallery object is made at this point.
    engine::SceneManager::RegisterScene(gallerySceneName, BuildGalleryScene);
}

// Run this once the manager and gate objects exist: both are looked up by name, and a missing one
// is passed over without an error.
void SharingContent::AddToEditor(const Ref<GameObject>&) {
    Ref<GameObject> canvas = GameObject::Create("SharingCanvas");
    canvas->AddComponent<engine::Canvas>();
    DressSavePreview();

    // Starts with no texture and with drawing switched off, so nothing covers the middle of the
    // screen. No reference to it is handed out here; the tag is what identifies it.
    Ref<GameObject> thumbnail =
        ScreenPicture("SaveThumbnail", nullptr, Vector3(0.5f, 0.5f, 7), 0.45f);
    thumbnail->tag = N::thumbnailTag;
    thumbnail->GetComponent<GUITexture>()->SetEnabled(false);
    GameObject::Create(N::saverObjectName)->AddComponent<CreationSaver>();

    Ref<GameObject> uploaderObject = GameObject::Create("Uploader");
    uploaderObject->tag = N::uploaderTag;
    auto uploader = uploaderObject->AddComponent<CreationUploader>();
    // The uploader gets both the text, for the words, and its object, for showing and hiding. The
    // object is taken from the text, so the text has to be set first.
    uploader->shareNoticeText = Notice(canvas, "ShareNotice", 0.72f);
    uploader->shareNotice = uploader->shareNoticeText->gameObject();
    uploader->shareNotice->AddComponent<DelayedDeactivator>();

    Ref<GameObject> recorderObject = GameObject::Create(N::recorderObjectName);
    auto recorder = recorderObject->AddComponent<ReplayRecorder>();
    // Same pairing as the share notice, placed higher (0.82 against 0.72) so that the two lines
    // have separate places.
    recorder->exportNoticeText = Notice(canvas, "FilmNotice", 0.82f);
    recorder->exportNotice = recorder->exportNoticeText->gameObject();
    recorder->exportNotice->AddComponent<DelayedDeactivator>();

    Ref<GameObject> record =
        ScreenPicture("RecordButton", SharingArt::RecordButton(), Vector3(0.56f, 0.91f, 5), 0.13f);
    record->tag = N::recordButtonTag;
    record->AddComponent<RecordButton>();

    if (auto gateObject = GameObject::Find(N::gateObjectName)) {
        auto gate = gateObject->GetComponent<SwipeArrowGate>();
        // Arrows 0 and 1 are never shown; 2 and 3 ask for an upward or downward swipe.
        const char* names[] = {"DownUnused", "LeftUnused", "UpArrow", "DownArrow"};
        // The place in `arrows` is what gives an arrow its meaning, so the order of the names must
        // stay. Only index 3 is drawn pointing down; all four share the centre of the screen and
        // start hidden.
        for (int i = 0; i < 4; ++i) {
            Ref<GameObject> arrow =
                ScreenPicture(names[i], SharingArt::Arrow(i != 3), Vector3(0.5f, 0.5f, 8), 0.42f);
            arrow->SetActive(false);
            gate->arrows.push_back(arrow);
        }
    }
    GameObject::Create("SupportMail")->AddComponent<SupportMail>();
}

// Puts the gallery component on any object the caller gives, apart from the camera, notice and
// strip that the full scene adds.
Ref<OnlineGallery> SharingContent::AddGallery(const Ref<GameObject>& object) {
    auto gallery = object->AddComponent<OnlineGallery>();
    // The rectangle covers the whole picture and has to match the side used in
    // SharingArt::TileCard. With 128 pixels to a unit the card is one unit wide.
    gallery->tileSprite = engine::Sprite::Create(
        SharingArt::TileCard(), engine::Rect(0, 0, 128, 128), Vector2(0.5f, 0.5f), 128.0f);
    // 64 pixels at 64 to a unit also make one unit, so this sprite is as large as the card.
    gallery->placeholderSprite = engine::Sprite::Create(
        SharingArt::Waiting(), engine::Rect(0, 0, 64, 64), Vector2(0.5f, 0.5f), 64.0f);
    // The same sprite object serves both cases, so a change to it shows in both.
    gallery->fallbackSprite = gallery->placeholderSprite;
    return gallery;
}

void SharingContent::BuildGalleryScene() {
    Ref<GameObject> cameraObject = GameObject::Create("GalleryCamera");
    cameraObject->tag = FoundationNames::boardCameraTag;
    cameraObject->transformPtr()->SetPosition(Vector3(0, 0, -10));
    auto camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 5.0f;
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0.55f, 0.8f, 0.98f, 1.0f);

    Ref<GameObject> canvas = GameObject::Create("GalleryCanvas");
    canvas->AddComponent<engine::Canvas>();
    Ref<GameObject> stripObject = GameObject::Create("BannerStrip");
    stripObject->transformPtr()->SetParent(canvas->transform(), false);
    auto stripRect = engine::RectTransform::Ensure(*stripObject);
    // Both anchors sit at the middle of the bottom edge, so the offset below is counted from
    // there: 190 to the left and 70 up.
    stripRect->SetAnchorMin(Vector2(0.5f, 0.0f));
    stripRect->SetAnchorMax(Vector2(0.5f, 0.0f));
    stripRect->SetAnchoredPosition(Vector2(-190, 70));
    auto strip = stripObject->AddComponent<PromoBannerStrip>();
    strip->bannerWidth = 180;
    strip->bannerHeight = 90;

    auto gallery = AddGallery(GameObject::Create("SharedGallery"));
    // Notice returns it hidden. The words are set here, and the gallery receives the object so
    // that it can show it.
    auto notice = Notice(canvas, "NoService", 0.5f);
    notice->text = N::noServiceText;
    gallery->noServiceNotice = notice->gameObject();
    gallery->bannerStrip = strip;
}

}  // namespace blockbox
