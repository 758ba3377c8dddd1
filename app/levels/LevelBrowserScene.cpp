/*
 * Builds the level browser screen in code and wires its controls. Build registers the pictures,
 * places the world objects, then fills in the LevelBrowser component while its object is switched
 * off and turns it on once the canvas is complete. The page arrows serve both the saved levels and
 * the online gallery, which sits on the same object as the browser, so a click first checks which
 * of the two is showing. Register makes the scene loadable by name and also hooks scene loading,
 * so the menu gets its level buttons.
 */
#include "app/levels/LevelBrowserScene.h"

#include <string>

#include "app/flow/FlowScenes.h"
#include "app/foundation/ToySheet.h"
#include "app/levels/BrowserArt.h"
#include "app/levels/LevelListScene.h"
#include "app/levels/MenuLevelButtons.h"
#include "app/levels/UiRect.h"
#include "app/sharing/SharingContent.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/ParentScaleWatcher.h"
#include "game/foundation/ParentScaleWatcherB.h"
#include "game/foundation/ScalePopup.h"
#include "game/foundation/SheetAnimationPlayer.h"
#include "game/foundation/SheetRegistry.h"
#include "game/foundation/TabbedPanel.h"
#include "game/levels/BrowserNames.h"
#include "game/levels/LevelBrowser.h"
#include "game/levels/LevelTileStrip.h"
#include "game/levels/PredefinedLevelInstaller.h"
#include "game/levels/ScratchButton.h"
#include "game/sharing/OnlineGallery.h"
#include "game/sharing/SharingNames.h"

namespace blockbox {

using namespace engine;
using N = BrowserNames;

namespace {

// Dark blue shared by the canvas labels and the pop-up's question, so the two kinds of text match.
const Color ink(0.22f, 0.24f, 0.42f, 1);

// ---- helpers ----

constexpr auto Ui = UiRect::Create;

// The one anchor is used as both minimum and maximum, so the label keeps a fixed box instead of
// stretching with the canvas. The page label, for example, anchors at (0.5, 0) with position (0,
// 96): 96 units above the middle of the bottom edge. The label is returned so the caller can keep
// it or hide its object.
Ref<Label> Text(const Ref<Transform>& parent, const std::string& name, const std::string& text,
                float size, Vector2 anchor, Vector2 position, Vector2 box) {
    Ref<RectTransform> rect = Ui(parent, name, anchor, anchor, position, box);
    Ref<Label> label = rect->gameObject()->AddComponent<Label>();
    label->text = text;
    label->fontSize = size;
    label->fontStyle = FontStyle::Bold;
    label->alignment = TextAlignmentOptions::Center;
    label->color = ink;
    return label;
}

// Places the sprite in world space. A caller that parents it afterwards passes false to SetParent,
// so the same numbers then count as a position relative to the parent.
Ref<GameObject> WorldSprite(const std::string& name, const Ref<Sprite>& sprite, Vector3 at,
                            const char* layer, int order) {
    Ref<GameObject> object = GameObject::Create(name);
    auto renderer = object->AddComponent<SpriteRenderer>();
    renderer->sprite = sprite;
    renderer->SetSortingLayerName(layer);
    renderer->sortingOrder = order;
    object->transformPtr()->SetPosition(at);
    return object;
}

// ---- the loading spinner: the toy sheet's wheel at the centre while thumbnails load ----

class BrowserSpinner : public Behaviour {
public:
    // Both references are filled in by AddSpinner after the component is added; until then OnGUI
    // draws nothing.
    Ref<LevelBrowser> browser;
    Ref<SheetAnimationPlayer> player;

    // Polls the browser's loading flag on each GUI pass, so the wheel appears and goes with the
    // flag and nobody has to show or hide it.
    void OnGUI() override {
        if (!browser || !player || !browser->loading) {
            return;
        }
        // The position is the picture's corner, so half its size is taken off the screen's centre:
        // a wheel 100 wide on a screen 1000 wide starts at 450. It is worked out on every draw and
        // so follows a change of screen size.
        player->position = Vector2(Screen::width() * 0.5f - player->Width() * 0.5f,
                                   Screen::height() * 0.5f - player->Height() * 0.5f);
        player->Draw();
    }
};

// The sheet has to be registered before it is looked up by name. If the lookup still finds
// nothing, the screen goes without a spinner and everything else works as usual.
void AddSpinner(const Ref<LevelBrowser>& browser) {
    ToySheet::Register();
    SheetPtr sheet = SheetRegistry::GetSheet(ToySheet::sheetName);
    if (!sheet) {
        return;
    }
    Ref<SheetAnimationPlayer> player = SheetAnimationPlayer::Create();
    player->gameObject()->name = LevelBrowserScene::spinnerName;
    // Frame names count from 1, so the loop runs from 1 up to and including spinnerFrames. The
    // frames play in the order they are added here.
    for (int n = 1; n <= ToySheet::spinnerFrames; ++n) {
        player->AddFrame(sheet->FrameByName(ToySheet::spinnerPrefix + std::to_string(n)));
    }
    // Twelve frames a second keeps each frame up for about 83 milliseconds.
    player->fps = 12;
    player->loop = true;
    player->scale = 1.5f;
    player->Play();
    // The drawing component shares the player's object, so the two live and go together.
    auto spinner = player->gameObject()->AddComponent<BrowserSpinner>();
    spinner->browser = browser;
    spinner->player = player;
}

// ---- world furniture ----

void AddCamera() {
    Ref<GameObject> object = GameObject::Create("Main Camera");
    object->tag = "MainCamera";
    Ref<Camera> camera = object->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 5;
    camera->backgroundColor = Color(0.55f, 0.8f, 1.0f, 1);
    // At z -10 the camera stands in front of everything placed here: the pop-up at -3, the strip's
    // touch area at 1 and the blocker at 5. Keep new objects beyond -10, or they end up behind the
    // camera.
    object->transformPtr()->SetPosition(Vector3(0, 0, -10));
}

Ref<GameObject> AddBlocker() {
    // The blocker carries the sky picture and a collider. At z 5 it is the farthest of the
    // touchable objects, so a touch aimed at the strip or the pop-up meets those first.
    Ref<GameObject> blocker =
        WorldSprite("Blocker", BrowserArt::Background(), Vector3(0, 0, 5), N::backgroundLayer, 0);
    blocker->tag = N::browserBlockerTag;
    blocker->AddComponent<BoxCollider>()->SetSize(Vector3(0.64f, 0.64f, 0.2f));
    return blocker;
}

void AddPopup() {
    Ref<GameObject> popup = GameObject::Create("DeletePopup");
    popup->tag = N::popupTag;
    // z -3 brings the pop-up nearer to the camera than the strip's touch area and the blocker, so
    // its buttons are hit before either of them. The card, text and buttons are all children of
    // this object and move and scale with it.
    popup->transformPtr()->SetPosition(Vector3(0, 0, -3));
    popup->AddComponent<ScalePopup>();
    // Within the front layer the sorting orders stack the parts: card 20, question 21, buttons 22.
    // A new part needs an order above 20 to show on the card.
    Ref<GameObject> card =
        WorldSprite("Card", BrowserArt::Card(600, 420), Vector3(0, 0, 0), N::frontLayer, 20);
    card->transformPtr()->SetParent(popup->transform(), false);
    Ref<GameObject> question = GameObject::Create("Question");
    question->transformPtr()->SetParent(popup->transform(), false);
    question->transformPtr()->SetLocalPosition(Vector3(0, 0.85f, -0.05f));
    auto rect = question->AddComponent<RectTransform>();
    rect->SetSizeDelta(Vector2(5.0f, 1.2f));
    auto label = question->AddComponent<Label>();
    label->text = "Throw this one away?";
    label->fontSize = 5;
    label->fontStyle = FontStyle::Bold;
    label->alignment = TextAlignmentOptions::Center;
    label->color = ink;
    label->sortingOrder = 21;
    // The mesh is brought up to date before its renderer is fetched on the next line, which needs
    // that renderer to exist. Only then can the text be moved to the front layer with the card.
    label->UpdateWorldMesh();
    question->GetComponent<MeshRenderer>()->SetSortingLayerName(N::frontLayer);
    // Builds one button of the pop-up; `confirm` picks both the picture and the watcher component,
    // so the look and the action can't drift apart.
    auto button = [&](const char* name, bool confirm, float x) {
        Ref<GameObject> object = WorldSprite(name, BrowserArt::RoundButton(confirm),
                                             Vector3(x, -0.55f, -0.1f), N::frontLayer, 22);
        object->transformPtr()->SetParent(popup->transform(), false);
        // Sets the place relative to the pop-up: z -0.1 under a parent at -3 puts the button at
        // -3.1, just in front of the card.
        object->transformPtr()->SetLocalPosition(Vector3(x, -0.55f, -0.1f));
        object->AddComponent<BoxCollider>()->SetSize(Vector3(1.4f, 1.4f, 0.4f));
        if (confirm) {
            object->AddComponent<ParentScaleWatcherB>();
        } else {
            object->AddComponent<ParentScaleWatcher>();
        }
    };
    // The two buttons stand at equal distances left and right of the middle; the 1.4 wide
    // colliders reach from 0.5 to 1.9 on each side, leaving a gap of 1 between them.
    button("Keep", false, -1.2f);
    button("ThrowAway", true, 1.2f);
}

void AddStrip() {
    // The strip and its touch area are separate objects, each found by its own tag. The touch
    // collider gets no size here.
    Ref<GameObject> strip = GameObject::Create("Strip");
    strip->tag = N::extraButtonsTag;
    strip->AddComponent<LevelTileStrip>();
    Ref<GameObject> touch = GameObject::Create("StripTouch");
    touch->tag = N::stripTouchTag;
    touch->transformPtr()->SetPosition(Vector3(0, 0, 1));
    touch->AddComponent<BoxCollider>();
}

// ---- the canvas ----

// A button stretched between two anchors, its picture kept square.
Ref<Button> SpriteButton(const Ref<Transform>& parent, const std::string& name,
                         const Ref<Sprite>& sprite, Vector2 anchorMin, Vector2 anchorMax) {
    // Zero position and zero size make the rectangle fill the space between its anchors exactly,
    // whatever the size of the canvas.
    Ref<RectTransform> rect = Ui(parent, name, anchorMin, anchorMax, Vector2(0, 0), Vector2(0, 0));
    Ref<Image> image = rect->gameObject()->AddComponent<Image>();
    image->sprite = sprite;
    image->preserveAspect = true;
    return rect->gameObject()->AddComponent<Button>();
}

void AddTabs(const Ref<Transform>& canvas, const Ref<GameObject>& content) {
    // Fixed-size strip hanging from the middle of the top edge, its position 34 units below it.
    Ref<RectTransform> strip =
        Ui(canvas, "Tabs", Vector2(0.5f, 1), Vector2(0.5f, 1), Vector2(0, -34), Vector2(420, 48));
    Ref<TabbedPanel> tabs = strip->gameObject()->AddComponent<TabbedPanel>();
    tabs->content = content;
    // A is the unselected picture and B the selected one. The click handler and the starting
    // pictures below both rely on this pairing.
    tabs->spriteA = BrowserArt::Tab(false);
    tabs->spriteB = BrowserArt::Tab(true);
    // One controller serves all three tab faces. It declares the panel's selected flag as a
    // parameter and has a single state, so the flag moves no animation by itself.
    Ref<AnimatorController> controller = New<AnimatorController>("TabFace");
    controller->AddParameter(TabbedPanel::selectedParameter, AnimatorControllerParameterType::Bool);
    controller->AddState("Idle");
    // Tab 1 lists the shared levels oldest first, tab 2 newest first.
    const char* titles[] = {"My builds", "First shared", "New shared"};
    for (int i = 0; i < 3; ++i) {
        // Tabs sit at x -140, 0 and 140. At 132 wide that leaves 8 between neighbours, and the row
        // spans 412 of the strip's 420.
        Ref<RectTransform> tab =
            Ui(strip->transform(), std::string("Tab") + std::to_string(i), Vector2(0.5f, 0.5f),
               Vector2(0.5f, 0.5f), Vector2(-140.0f + 140.0f * i, 0), Vector2(132, 44));
        Ref<RectTransform> face = Ui(tab->transform(), "Face", Vector2(0, 0), Vector2(1, 1),
                                     Vector2(0, 0), Vector2(0, 0));
        // Tab 0, the child's own builds, starts out with the selected picture, so the strip looks
        // right before any click.
        face->gameObject()->AddComponent<Image>()->sprite = i == 0 ? tabs->spriteB : tabs->spriteA;
        face->gameObject()->AddComponent<Animator>()->SetRuntimeAnimatorController(controller);
        Text(face->transform(), "Title", titles[i], 17, Vector2(0.5f, 0.5f), Vector2(0, 0),
             Vector2(130, 40));
        Ref<Button> button = tab->gameObject()->AddComponent<Button>();
        Ref<TabbedPanel> panel = tabs;
        // The panel and the index are captured by value because the handler outlives this loop. It
        // shows the tab's content first, then repaints all three faces, which leaves exactly one
        // of them selected whatever was selected before.
        button->onClick.AddListener([panel, i] {
            panel->ShowTab(i);
            for (int j = 0; j < 3; ++j) {
                j == i ? panel->SetTabSpriteB(j) : panel->SetTabSpriteA(j);
            }
        });
    }
}

void AddCanvas(const Ref<LevelBrowser>& browser) {
    Ref<GameObject> canvasObject = GameObject::Create("BrowserCanvas");
    canvasObject->AddComponent<Canvas>();
    Ref<Transform> canvas = canvasObject->transform();

    // Stretched elements: the browser fits them by their offsets for the screen's shape.
    browser->headerPanel =
        Ui(canvas, "Header", Vector2(0, 0.9f), Vector2(1, 1), Vector2(0, 0), Vector2(0, 0));
    browser->pageLabel =
        Text(canvas, "PageLabel", "", 26, Vector2(0.5f, 0), Vector2(0, 96), Vector2(200, 40));
    browser->pageLabel->gameObjectPtr()->SetActive(false);

    // The next arrow mirrors this one: the left spans 0.012 to 0.097 of the width, the right 0.903
    // to 0.988. On a canvas 1000 wide that is 12 to 97 and 903 to 988.
    Ref<Button> previous =
        SpriteButton(canvas, LevelBrowserScene::previousArrowName, BrowserArt::Arrow(false),
                     Vector2(0.012f, 0.445f), Vector2(0.097f, 0.555f));
    Ref<Button> next =
        SpriteButton(canvas, LevelBrowserScene::nextArrowName, BrowserArt::Arrow(true),
                     Vector2(0.903f, 0.445f), Vector2(0.988f, 0.555f));
    Ref<LevelBrowser> owner = browser;
    // The arrows page whichever tab shows: the gallery's tiles or the saved levels.
    auto turn = [owner](int direction) {
        // The gallery is looked up at click time because it is added to the browser's object
        // further down, after this handler is made.
        Ref<OnlineGallery> gallery = owner->GetComponent<OnlineGallery>();
        if (gallery && gallery->tilesShown) {
            gallery->ChangePage(direction);
        } else {
            owner->TurnPage(direction);
        }
    };
    previous->onClick.AddListener([turn] { turn(-1); });
    next->onClick.AddListener([turn] { turn(1); });
    browser->prevArrow = previous->gameObject()->GetComponent<RectTransform>();
    browser->nextArrow = next->gameObject()->GetComponent<RectTransform>();
    // Both arrows start hidden, so none shows before there is a page to turn to.
    browser->prevArrow->gameObjectPtr()->SetActive(false);
    browser->nextArrow->gameObjectPtr()->SetActive(false);

    Ref<Button> scratch = SpriteButton(canvas, "ScratchButton", BrowserArt::ScratchIcon(),
                                       Vector2(0, 0.89f), Vector2(0.08f, 1));
    scratch->gameObject()->tag = N::scratchButtonTag;
    scratch->gameObject()->AddComponent<ScratchButton>();
    // Only the picture is switched off; the object stays active with its tag and its ScratchButton
    // component.
    scratch->gameObject()->GetComponent<Image>()->SetEnabled(false);

    Ref<RectTransform> emptyStamp = Ui(canvas, "EmptyStamp", Vector2(0.5f, 0.5f),
                                       Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(420, 200));
    emptyStamp->gameObject()->AddComponent<Image>()->sprite = BrowserArt::Card(420, 200);
    Text(emptyStamp->transform(), "Message", "Nothing saved yet!\nBuild something first.", 24,
         Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(380, 150));
    // The whole panel is the button, so a tap anywhere on it puts the message away.
    Ref<Button> closeStamp = emptyStamp->gameObject()->AddComponent<Button>();
    Ref<GameObject> panel = emptyStamp->gameObject();
    closeStamp->onClick.AddListener([panel] { panel->SetActive(false); });
    emptyStamp->gameObjectPtr()->SetActive(false);
    browser->emptyStampPanel = emptyStamp->gameObject();

    // Tabs 1 and 2: the shared levels, loaded when a tab asks for them.
    Ref<OnlineGallery> gallery = SharingContent::AddGallery(browser->gameObject());
    gallery->startPending = false;
    // The gallery gets the very same arrow objects as the browser, which is why the click handler
    // above has to ask which of the two is showing.
    gallery->previousButton = browser->prevArrow->gameObject();
    gallery->nextButton = browser->nextArrow->gameObject();
    Ref<Label> notice = Text(canvas, "NoService", SharingNames::noServiceText, 26,
                             Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(560, 80));
    // Hidden from the start; the gallery holds the object and can show it when it needs to.
    notice->gameObjectPtr()->SetActive(false);
    gallery->noServiceNotice = notice->gameObject();

    AddTabs(canvas, browser->gameObject());
}

}  // namespace

void LevelBrowserScene::Register() {
    // Registers this scene and the list scene together, so one call makes both loadable.
    SceneManager::RegisterScene(sceneName, Build);
    LevelListScene::Register();
    // The menu leaves a row on its shelf for the level buttons.
    SceneManager::sceneLoaded().Add([](const Scene&) {
        // This runs after every scene load. A scene without the row is left alone, and the search
        // for the new-level button keeps a row that already has its buttons from being filled
        // twice.
        Ref<GameObject> row = GameObject::Find(FlowScenes::levelButtonRowName);
        if (row && !GameObject::Find(MenuLevelButtons::newButtonName)) {
            MenuLevelButtons::AddTo(row);
        }
    });
}

void LevelBrowserScene::Build() {
    // The layers are named from background to front, before any sprite is assigned to one of them.
    SortingLayer::Define({N::backgroundLayer, "Default", N::tileLayer, N::frontLayer});
    BrowserArt::Register();
    // The first run's starter levels and defaults, when no start screen came first.
    GameObject::Create("Installer")->AddComponent<PredefinedLevelInstaller>();
    AddCamera();
    AddBlocker();
    // The tile page, pop-up and strip are in place with their tags before the browser is switched
    // on, so a search by tag at that point finds them.
    Ref<GameObject> page = GameObject::Create("TilePage");
    page->tag = N::tilePageTag;
    AddPopup();
    AddStrip();

    Ref<GameObject> browserObject = GameObject::Create("Browser");
    browserObject->tag = N::browserTag;
    // The object stays off while the browser's fields, canvas parts and gallery are filled in, so
    // the browser doesn't start on half-set references. Anything it needs at its start belongs
    // between here and SetActive(true).
    browserObject->SetActive(false);
    Ref<LevelBrowser> browser = browserObject->AddComponent<LevelBrowser>();
    browser->placeholderSprite = BrowserArt::Placeholder();
    Ref<LevelBrowser> owner = browser;
    // After every dressing the used tiles take touches again.
    browser->followUp = [owner] { owner->RestoreTileColliders(); };
    AddCanvas(browser);
    browserObject->SetActive(true);
    AddSpinner(browser);
}

}  // namespace blockbox
