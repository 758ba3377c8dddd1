// The way-in scenes. Sections: shared pieces; the splash; the start screen; the menu;
// registration.
#include "app/flow/FlowScenes.h"

#include "app/flow/PlayButton.h"
#include "app/flow/StartArt.h"
#include "app/flow/WorkshopButton.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GUITexture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/BackKeyController.h"
#include "game/foundation/SplashSequence.h"
#include "game/levels/StartupLevelInstaller.h"

namespace blockbox {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Vector2;
using engine::Vector3;

// ---- shared pieces ----

void AddCamera(const Color& background) {
    Ref<GameObject> object = GameObject::Create("Main Camera");
    // The tag under which a scene's main camera is conventionally looked up.
    object->tag = "MainCamera";
    auto camera = object->AddComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = background;
    // These scenes are made of screen-space pictures and canvases, so the camera's part is to
    // clear the screen to the background colour. Its projection does not affect the layout.
    camera->orthographic = true;
}

// A screen-space picture: its middle at (x, y) in screen fractions, `width` of the screen
// wide and as tall as the texture's shape needs on this screen.
Ref<GameObject> Picture(const std::string& name, const Ref<engine::Texture2D>& texture, float x,
                        float y, float width, float depth) {
    Ref<GameObject> object = GameObject::Create(name);
    // The height is held to at least 1, so a window with no height does not divide by zero.
    const float aspect = static_cast<float>(engine::Screen::width()) /
                         static_cast<float>(std::max(1, engine::Screen::height()));
    // Width and height are fractions of different screen sides, so the screen's aspect has to come
    // in to keep the texture's shape. A square texture at width 0.16 on 1280 by 720 gets height
    // 0.284, which is 205 pixels both ways. This is worked out once, when the scene is built.
    const float height = width * aspect * static_cast<float>(texture->height()) /
                         static_cast<float>(texture->width());
    // The third number orders the pictures, larger in front: in the menu the backdrop is at 0, the
    // shelf at 1, the level row at 2 and the buttons at 5.
    object->transformPtr()->SetPosition({x, y, depth});
    object->transformPtr()->SetLocalScale({width, height, 1.0f});
    object->AddComponent<engine::GUITexture>()->texture = texture;
    return object;
}

Ref<PlayButton> AddPlayButton(const Ref<StartupLevelInstaller>& installer, float y) {
    Ref<GameObject> object =
        Picture(FlowScenes::playButtonName, StartArt::PlayButton(false), 0.5f, y, 0.16f, 5.0f);
    auto button = object->AddComponent<PlayButton>();
    // The button and the installer are tied both ways: the button calls the installer when tapped,
    // and the installer knows the button's transform. Without this line a tap throws, because
    // PlayButton insists on an installer.
    button->installer = installer;
    button->pressedTexture = StartArt::PlayButton(true);
    installer->playButton = object->transform();
    return button;
}

// Used by both the start screen and the menu, so the two open levels with the same scene names.
// The installer goes on the object that shows the picture.
Ref<StartupLevelInstaller> AddInstaller(GameObject& object) {
    auto installer = object.AddComponent<StartupLevelInstaller>();
    installer->secondPicture = StartArt::TitleScene();
    installer->menuSceneName = FlowScenes::menuSceneName;
    installer->editorSceneName = FoundationNames::editorSceneName;
    return installer;
}

Ref<GameObject> UiChild(const Ref<GameObject>& parent, const std::string& name, Vector2 anchorMin,
                        Vector2 anchorMax) {
    Ref<GameObject> object = GameObject::Create(name);
    object->transformPtr()->SetParent(parent->transform(), false);
    Ref<engine::RectTransform> rect = engine::RectTransform::Ensure(*object);
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    // With no offset and no extra size, the rectangle is exactly the region between the anchors.
    // The logo's (0.1, 0.15) to (0.9, 0.85) thus takes 80% of the parent's width and 70% of its
    // height, and follows when the parent is resized.
    rect->SetAnchoredPosition(Vector2::zero());
    rect->SetSizeDelta(Vector2::zero());
    return object;
}

Ref<engine::Sprite> SpriteOf(const Ref<engine::Texture2D>& texture) {
    return engine::Sprite::Create(texture, engine::Rect(0, 0, static_cast<float>(texture->width()),
                                                        static_cast<float>(texture->height())));
}

}  // namespace

// ---- the splash ----

void FlowScenes::BuildSplash() {
    AddCamera(Color(1.0f, 0.96f, 0.88f, 1.0f));
    Ref<GameObject> canvas = GameObject::Create("SplashCanvas");
    canvas->AddComponent<engine::Canvas>();
    Ref<GameObject> splash = UiChild(canvas, "Splash", {0, 0}, {1, 1});
    auto backdrop = splash->AddComponent<engine::Image>();
    backdrop->sprite = SpriteOf(StartArt::SplashBackdrop());
    backdrop->raycastTarget = false;
    // Only the image is disabled, not its object: deactivating the object would also stop the
    // children and the SplashSequence that lives on it. The logo has nothing below it, so there
    // the whole object is switched off.
    backdrop->SetEnabled(false);
    UiChild(splash, "Frame", {0, 0}, {1, 1});
    Ref<GameObject> logo = UiChild(splash, "Logo", {0.1f, 0.15f}, {0.9f, 0.85f});
    auto picture = logo->AddComponent<engine::Image>();
    picture->sprite = SpriteOf(StartArt::SplashLogo());
    // The logo is drawn twice as wide as high. This fits it into its region without stretching on
    // screens of another shape.
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    logo->SetActive(false);
    // Added last, when the backdrop, the frame and the logo are in place under it.
    splash->AddComponent<SplashSequence>()->nextScene = startSceneName;
}

// ---- the start screen ----

void FlowScenes::BuildStart() {
    AddCamera(Color(0.82f, 0.93f, 1.0f, 1.0f));
    // The installer sizes and swaps this picture itself.
    Ref<GameObject> picture = GameObject::Create(startPictureName);
    picture->transformPtr()->SetPosition({0.5f, 0.5f, 0.0f});
    picture->AddComponent<engine::GUITexture>()->texture = StartArt::Emblem();
    // The installer sits on the picture it works with, and AddPlayButton needs it already made, so
    // the calls nest in this order.
    AddPlayButton(AddInstaller(*picture), 0.2f);
}

// ---- the menu ----

void FlowScenes::BuildMenu() {
    AddCamera(Color(0.82f, 0.93f, 1.0f, 1.0f));
    Ref<GameObject> backdrop = GameObject::Create("MenuBackdrop");
    backdrop->transformPtr()->SetPosition({0.5f, 0.5f, 0.0f});
    backdrop->AddComponent<engine::GUITexture>()->texture = StartArt::TitleScene();
    // Its installer only opens levels: the start screen installed them.
    Ref<StartupLevelInstaller> installer = AddInstaller(*backdrop);
    // Disabling stops its per-frame work, so the install does not run again here. Direct calls
    // still go through, which is how the play button opens the first level.
    installer->SetEnabled(false);
    AddPlayButton(installer, 0.34f);
    // The workshop sits in the top corner, apart from the level choices on the shelf.
    Picture(FlowScenes::workshopButtonName, StartArt::WorkshopButton(false), 0.07f, 0.9f, 0.09f,
            5.0f)
        ->AddComponent<WorkshopButton>()
        ->pressedTexture = StartArt::WorkshopButton(true);
    // On a 16:9 screen the shelf comes out 0.16 of the screen high, spanning about -0.005 to
    // 0.155. It rests on the bottom edge, and the level row at 0.12 falls on its upper part.
    Picture("Shelf", StartArt::Shelf(), 0.5f, 0.075f, 0.96f, 1.0f);
    // An empty holder that gives the row its place and its depth, in front of the shelf and behind
    // the two buttons.
    GameObject::Create(levelButtonRowName)->transformPtr()->SetPosition({0.5f, 0.12f, 2.0f});
}

// ---- registration ----

void FlowScenes::Register() {
    // This records the functions that build the scenes. Nothing is created until a scene is
    // loaded, so Register can run before the screen or any art is needed.
    engine::SceneManager::RegisterScene(splashSceneName, BuildSplash);
    engine::SceneManager::RegisterScene(startSceneName, BuildStart);
    engine::SceneManager::RegisterScene(menuSceneName, BuildMenu);
    // The handler is added anew on each call, so Register should be called once.
    engine::SceneManager::sceneLoaded().Add([](const engine::Scene&) {
        // The check keeps it to a single controller: while one is alive, a scene load adds
        // nothing, and if it went away with its scene, the next load makes another.
        if (!BackKeyController::instance) {
            GameObject::Create(backKeyObjectName)->AddComponent<BackKeyController>();
        }
    });
}

}  // namespace blockbox
