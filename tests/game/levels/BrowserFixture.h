/*
 * Builds a level browser that tests can drive frame by frame. Sprites and saved slots go into
 * global stores first, through RegisterBrowserSprites and SaveLevels; MakeBrowserScreen then
 * creates the tagged objects and links the browser, and Open asks for a rebuild and steps frames.
 * After that the tiles are children of the page and are looked up by name, which is the slot
 * number. Because resources, preferences and screen size are global, a test has to clear what the
 * previous one saved before it builds its own screen.
 */
#pragma once
// A small browser screen for tests: an orthographic camera, the tile page, the browser with
// its arrows and label, the blocker, the delete pop-up and the three mode buttons, and
// plain sprites under the browser's resource names.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/BackKeyController.h"
#include "game/foundation/ItemTapHandler.h"
#include "game/foundation/PrefsStore.h"
#include "game/foundation/ScalePopup.h"
#include "game/foundation/SettingsKeys.h"
#include "game/foundation/TripleToggle.h"
#include "game/foundation/TripleToggleB.h"
#include "game/levels/BrowserNames.h"
#include "game/levels/LevelBrowser.h"
#include "game/levels/LevelThumbnailCache.h"

namespace browsertest {

using namespace engine;
using namespace blockbox;
using N = BrowserNames;

// The pixel size is what counts, since tile scaling works from the sprite's size; the colour fills
// all w * h pixels.
inline Ref<Sprite> PlainSprite(int w, int h, Color colour) {
    Ref<Texture2D> texture = New<Texture2D>(w, h, TextureFormat::RGBA32, false);
    std::vector<Color32> pixels(static_cast<std::size_t>(w * h), static_cast<Color32>(colour));
    texture->SetPixels32(pixels);
    texture->Apply();
    return Sprite::Create(texture, Rect(0, 0, static_cast<float>(w), static_cast<float>(h)));
}

// Only the empty tile frame takes the given size. The default of 289 by 298 has the proportions
// that the scale search tests use as 2.89 by 2.98.
inline void RegisterBrowserSprites(int tileWidth = 289, int tileHeight = 298) {
    for (const char* name :
         {N::usedTileSprite, N::stampTileSprite, N::stampPicture, N::shadowSprite, N::badgeSprite,
          N::stripTileSprite, N::stripMarkerSprite}) {
        Resources::Register(name, PlainSprite(60, 60, Color::white()));
    }
    Resources::Register(N::emptyTileSprite, PlainSprite(tileWidth, tileHeight, Color::white()));
    // One preview for each starter slot, under the prefix plus the slot number, with a red share
    // of 0.1 * n: 0.2 for slot 2.
    for (int n = 1; n <= N::lastStarterSlot; ++n) {
        Resources::Register(N::previewPrefix + std::to_string(n),
                            PlainSprite(40, 40, Color(0.1f * n, 0.5f, 0.5f, 1)));
    }
}

// The used flag is separate from lastSlotKey, so a slot up to the last one can exist and still be
// unused.
inline void SetUsed(int slot, bool used) {
    PrefsStore::SetBool(SettingsKeys::SlotKey(slot, SettingsKeys::slotUsedKey), used);
}

// lastSlotKey = last with every slot 1..last used.
inline void SaveLevels(int last) {
    // With last = 0 the loop does not run and only the zero is stored, which is the case of no
    // levels. Tests that need an unused slot call SetUsed afterwards, since this marks every slot
    // as used.
    PlayerPrefs::SetInt(SettingsKeys::lastSlotKey, last);
    for (int s = 1; s <= last; ++s) {
        SetUsed(s, true);
    }
}

inline Ref<RectTransform> Element(const std::string& name) {
    Ref<GameObject> object = GameObject::Create(name);
    return object->AddComponent<RectTransform>();
}

// Handles to the parts a test presses or checks. A copy of the struct refers to the same objects.
struct BrowserScreen {
    Ref<LevelBrowser> browser;
    Ref<GameObject> page;
    Ref<GameObject> blocker;
    Ref<ScalePopup> popup;
    Ref<ItemTapHandler> share;
    Ref<TripleToggle> modeA;
    Ref<TripleToggleB> modeB;

    // Runs the browser's start and a rebuild, then frames until the loader is done.
    void Open(int frames = 20) {
        // The request is set before the first step, so the browser finds it within these frames;
        // the default of 20 is a third of a second.
        browser->rebuildRequested = true;
        for (int i = 0; i < frames; ++i) {
            Player::Step(1.0f / 60.0f);
        }
    }
    // Gives the names in child order and includes hidden tiles, so a test that cares about
    // visibility must check activeSelf itself.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (Transform* child : page->transformPtr()->children()) {
            names.push_back(child->gameObjectPtr()->name);
        }
        return names;
    }
    // Finds a tile by the slot number in its name, hidden or not. The result is null for a slot
    // that is not on the current page, so turn to its page first.
    Ref<GameObject> Tile(int slot) const {
        for (Transform* child : page->transformPtr()->children()) {
            if (child->gameObjectPtr()->name == std::to_string(slot)) {
                return Ref<GameObject>(child->gameObjectPtr());
            }
        }
        return nullptr;
    }
};

inline BrowserScreen MakeBrowserScreen(int width, int height) {
    // The size is set before the camera exists because the view's width follows from it.
    Screen::SetSize(width, height);
    PrefsStore::SetBool(N::galleryOpenKey, true);
    BrowserScreen screen;
    GameObject::Create("BackKey")->AddComponent<BackKeyController>();
    Ref<GameObject> cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    auto camera = cameraObject->AddComponent<Camera>();
    camera->orthographic = true;
    // Half the view is 5 units high and 5 * width / height wide: 6.67 at 1024 by 768 and 3.75 at
    // 768 by 1024, the figures used in the scale search tests.
    camera->orthographicSize = 5;
    cameraObject->transformPtr()->SetPosition(Vector3(0, 0, -10));

    screen.page = GameObject::Create("TilePage");
    screen.page->tag = N::tilePageTag;
    screen.blocker = GameObject::Create("Blocker");
    screen.blocker->tag = N::browserBlockerTag;
    screen.blocker->AddComponent<SpriteRenderer>()->sprite = PlainSprite(100, 100, Color::white());
    screen.blocker->AddComponent<BoxCollider>();

    Ref<GameObject> popupObject = GameObject::Create("Popup");
    popupObject->tag = N::popupTag;
    popupObject->AddComponent<RectTransform>();
    screen.popup = popupObject->AddComponent<ScalePopup>();

    // The second argument is a null pointer that only carries the component type; remove_pointer_t
    // recovers it for AddComponent and the pointer is never read.
    auto button = [](const char* tag, auto* type) {
        Ref<GameObject> object = GameObject::Create(tag);
        object->tag = tag;
        return object->AddComponent<std::remove_pointer_t<decltype(type)>>();
    };
    screen.share = button(N::shareButtonTag, static_cast<ItemTapHandler*>(nullptr));
    screen.modeA = button(N::modeATag, static_cast<TripleToggle*>(nullptr));
    screen.modeB = button(N::modeBTag, static_cast<TripleToggleB*>(nullptr));

    Ref<GameObject> browserObject = GameObject::Create("Browser");
    browserObject->tag = N::browserTag;
    // The object stays inactive while its fields are linked, so the browser does not start without
    // its arrows, label and placeholder. Activating it must remain the last step.
    browserObject->SetActive(false);
    screen.browser = browserObject->AddComponent<LevelBrowser>();
    screen.browser->prevArrow = Element("Prev");
    screen.browser->nextArrow = Element("Next");
    screen.browser->pageLabel = GameObject::Create("PageLabel")->AddComponent<Label>();
    screen.browser->placeholderSprite = PlainSprite(50, 50, Color::grey());
    // Hidden from the start, so a test that finds the label active knows that the browser showed
    // it.
    screen.browser->pageLabel->gameObjectPtr()->SetActive(false);
    // As the screen links it: after every dressing the used tiles take touches again.
    Ref<LevelBrowser> browser = screen.browser;
    // The handle is copied into the lambda, because a reference to the local variable would dangle
    // once this function returns.
    screen.browser->followUp = [browser] { browser->RestoreTileColliders(); };
    browserObject->SetActive(true);
    return screen;
}

}  // namespace browsertest
