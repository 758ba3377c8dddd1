// Sections: pictures; the row layout; the cards; the scene.
#include "app/levels/LevelListScene.h"

#include <string>

#include "app/flow/FlowScenes.h"
#include "app/levels/BrowserArt.h"
#include "app/levels/UiRect.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/foundation/PixelCanvas.h"
#include "game/levels/BrowserNames.h"
#include "game/levels/LevelListBrowser.h"
#include "game/levels/LevelThumbnails.h"
#include "game/levels/NewLevelEntry.h"
#include "game/levels/PredefinedLevelEntry.h"
#include "game/levels/PredefinedLevelInstaller.h"
#include "game/levels/SavedLevelEntry.h"

namespace blockbox {

using namespace engine;

namespace {

// The same dark blue as the level browser's text; change both to keep the screens alike.
const Color ink(0.22f, 0.24f, 0.42f, 1);
// Card side and gap in canvas units. The row layout, the card boxes and the height of the
// scrolling band are all worked out from these two, so they can be changed here alone.
constexpr float kCardSize = 240;
constexpr float kCardGap = 36;

// ---- pictures ----

Ref<Sprite> SpriteOf(const PixelCanvas& canvas, const std::string& name) {
    // The sprite covers the whole texture, whatever the size of the canvas it was painted on.
    Ref<Texture2D> texture = canvas.ToTexture(name);
    return Sprite::Create(texture, Rect(0, 0, static_cast<float>(texture->width()),
                                        static_cast<float>(texture->height())));
}

// A card's frame: a thick rounded ring with a clear middle, so the picture under it shows.
Ref<Sprite> Frame() {
    // Distances are negative inside a shape, so the larger of "outside the outer" and "inside the
    // inner" is negative only in the ring. At (12, 100) they are -8 and -8, which gives -8 and is
    // painted; at the centre they are -96 and 80, which gives 80 and stays clear. The ring is 16
    // pixels thick on each side.
    PixelCanvas canvas(200, 200);
    const Rect outer(4, 4, 192, 192), inner(20, 20, 160, 160);
    canvas.Fill(
        [&](Vector2 p) {
            return std::max(PixelCanvas::RoundedRectDistance(p, outer, 26),
                            -PixelCanvas::RoundedRectDistance(p, inner, 14));
        },
        Color(1.0f, 0.98f, 0.92f, 1));
    return SpriteOf(canvas, "ListCardFrame");
}

Ref<Sprite> NewCreationPicture() {
    // Two bars, 24 by 92 and 92 by 24, both centred on (80, 80), make a white plus sign on green.
    PixelCanvas canvas(160, 160, Color(0.35f, 0.8f, 0.4f, 1));
    canvas.FillRoundedRect(Rect(68, 34, 24, 92), 12, Color::white());
    canvas.FillRoundedRect(Rect(34, 68, 92, 24), 12, Color::white());
    return SpriteOf(canvas, "ListNewCreation");
}

Ref<Sprite> CastlePicture() {
    // y grows upward, so the ground strip starts at 0 and the roofs end at 138. Later shapes cover
    // earlier ones, so the door has to come after the wall.
    PixelCanvas canvas(160, 160, Color(0.62f, 0.84f, 1.0f, 1));
    canvas.FillRoundedRect(Rect(0, 0, 160, 34), 0, Color(0.45f, 0.78f, 0.38f, 1));
    const Color wall(0.85f, 0.72f, 0.55f, 1), roof(0.85f, 0.3f, 0.3f, 1);
    canvas.FillRoundedRect(Rect(44, 30, 72, 56), 3, wall);
    // The towers start at x 22 and 112 and overlap the wall, which spans 44 to 116, by 4 pixels
    // each, so no sky shows between them. Each roof is 4 pixels wider than its tower on both
    // sides, its tip over the tower's middle: 22 + 13 = 35.
    for (float x : {22.0f, 112.0f}) {
        canvas.FillRoundedRect(Rect(x, 30, 26, 82), 3, wall);
        canvas.FillTriangle(Vector2(x - 4, 110), Vector2(x + 30, 110), Vector2(x + 13, 138), roof);
    }
    canvas.FillRoundedRect(Rect(68, 30, 24, 32), 10, Color(0.45f, 0.3f, 0.2f, 1));
    return SpriteOf(canvas, "ListCastle");
}

Ref<Sprite> SpaceTripPicture() {
    PixelCanvas canvas(160, 160, Color(0.16f, 0.18f, 0.4f, 1));
    for (Vector2 star : {Vector2(24, 130), Vector2(130, 140), Vector2(140, 40), Vector2(30, 50)}) {
        canvas.FillCircle(star, 4, Color(1, 0.95f, 0.6f, 1));
    }
    // The hull is centred on x 80 and reaches 22 to each side, to 58 and 102, which is where the
    // two fins begin. Keep these numbers together when changing the shape.
    canvas.FillEllipse(Vector2(80, 84), Vector2(22, 50), 0, Color(0.95f, 0.95f, 1, 1));
    canvas.FillCircle(Vector2(80, 96), 10, Color(0.35f, 0.65f, 0.95f, 1));
    canvas.FillTriangle(Vector2(58, 40), Vector2(58, 74), Vector2(38, 36),
                        Color(0.9f, 0.3f, 0.3f, 1));
    canvas.FillTriangle(Vector2(102, 40), Vector2(102, 74), Vector2(122, 36),
                        Color(0.9f, 0.3f, 0.3f, 1));
    // The flame is painted last and so lies over the hull's lower tip.
    canvas.FillEllipse(Vector2(80, 28), Vector2(10, 16), 0, Color(1, 0.7f, 0.2f, 1));
    return SpriteOf(canvas, "ListSpaceTrip");
}

// A saved slot without a picture file (a starter level, a save from before the files)
// shows what the browser shows for it: the starter preview, the stored or the default one.
void DressBlankCard(SavedLevelEntry& entry) {
    // A card that already has a picture is left as it is. This matters because CardRow calls the
    // function for each saved card on every frame, and this check keeps the lookups below from
    // being repeated.
    if (!entry.picture || entry.picture->sprite) {
        return;
    }
    // Registered starter previews are tried first, by slot number, and the thumbnail store only
    // when there is none. If both come back empty the card stays blank and is tried again on the
    // next frame.
    Ref<Sprite> sprite =
        Resources::Load<Sprite>(BrowserNames::previewPrefix + std::to_string(entry.slot));
    if (!sprite) {
        if (Ref<Texture2D> stored = LevelThumbnails::LoadOrDefault(entry.slot)) {
            sprite = Sprite::Create(stored, Rect(0, 0, static_cast<float>(stored->width()),
                                                 static_cast<float>(stored->height())));
        }
    }
    entry.picture->sprite = sprite;
}

// ---- the row layout: the list's content has no layout of its own ----

class CardRow : public Behaviour {
public:
    // Set right after the component is added; without it no layout is done.
    Ref<RectTransform> content;

    // Lays the row out anew on every frame, so cards that are added, removed or hidden by the list
    // close up without telling anyone. Order in the row is the order of the children.
    void LateUpdate() override {
        if (!content) {
            return;
        }
        // With three active cards the centres fall at 156, 432 and 708, and x ends at 36 + 3 * 276
        // = 864. That is the last card's right edge, 828, plus one closing gap.
        float x = kCardGap;
        for (Transform* child : content->gameObjectPtr()->transformPtr()->children()) {
            if (!child->gameObjectPtr()->activeSelf()) {
                continue;  // the templates
            }
            if (auto saved = child->gameObjectPtr()->GetComponent<SavedLevelEntry>()) {
                DressBlankCard(*saved);
            }
            // The position is the card's centre measured from the content's left edge, hence the
            // half card added to x.
            if (auto rect = child->gameObjectPtr()->GetComponent<RectTransform>()) {
                rect->SetAnchoredPosition(Vector2(x + kCardSize * 0.5f, 0));
            }
            x += kCardSize + kCardGap;
        }
        // The content's width must follow the cards, since the scroll view takes its range from
        // it. The height is 240 + 2 * 36 = 312, the same as the band's.
        content->SetSizeDelta(Vector2(x, kCardSize + 2 * kCardGap));
    }
};

// ---- the cards ----

constexpr auto Ui = UiRect::Create;

// A card: the picture first (the entry shows its level there), the frame over it.
template <class Entry>
Ref<Entry> Card(const Ref<Transform>& content, const std::string& name, const Ref<Sprite>& picture,
                bool active) {
    // Entry can be any component with `button` and `picture` members. Cards hang from the
    // content's middle left, the origin CardRow measures from.
    const Vector2 middleLeft(0, 0.5f);
    Ref<RectTransform> card =
        Ui(content, name, middleLeft, middleLeft, Vector2(0, 0), Vector2(kCardSize, kCardSize));
    // The picture fills 10% to 90% of the card, which matches the frame's clear middle: 20 to 180
    // of its 200 pixels.
    Ref<RectTransform> inside = Ui(card->transform(), "Picture", Vector2(0.1f, 0.1f),
                                   Vector2(0.9f, 0.9f), Vector2(0, 0), Vector2(0, 0));
    Ref<Image> image = inside->gameObject()->AddComponent<Image>();
    image->sprite = picture;
    Ref<RectTransform> frame =
        Ui(card->transform(), "Frame", Vector2(0, 0), Vector2(1, 1), Vector2(0, 0), Vector2(0, 0));
    frame->gameObject()->AddComponent<Image>()->sprite = Frame();
    card->gameObject()->AddComponent<Button>();
    // A template is switched off before its entry component is added, so the entry's fields are
    // filled while the card is inactive and CardRow skips it.
    card->gameObject()->SetActive(active);
    Ref<Entry> entry = card->gameObject()->AddComponent<Entry>();
    entry->button = card->gameObject()->GetComponent<Button>();
    entry->picture = image;
    return entry;
}

}  // namespace

// ---- the scene ----

void LevelListScene::Register() {
    // LevelBrowserScene::Register calls this, so the list needs no registration of its own
    // elsewhere.
    SceneManager::RegisterScene(sceneName, Build);
}

void LevelListScene::Build() {
    // Comes first because the background, arrow and placeholder below, and the starter previews
    // used for blank cards, are among these pictures.
    BrowserArt::Register();
    // The picture goes with the position in namedLevels: 0 is the castle, 1 the space trip.
    // Reordering the names or adding one means changing these registrations too.
    Resources::Register(std::string(LevelListBrowser::previewFolder) + namedLevels[0],
                        CastlePicture());
    Resources::Register(std::string(LevelListBrowser::previewFolder) + namedLevels[1],
                        SpaceTripPicture());
    // The first run's starter levels and defaults, when no start screen came first.
    GameObject::Create("Installer")->AddComponent<PredefinedLevelInstaller>();

    // The camera only clears the screen to sky blue; everything visible is on the canvas.
    Ref<GameObject> cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    Ref<Camera> camera = cameraObject->AddComponent<Camera>();
    camera->orthographic = true;
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0.55f, 0.8f, 1.0f, 1);

    Ref<GameObject> canvasObject = GameObject::Create("ListCanvas");
    canvasObject->AddComponent<Canvas>();
    Ref<Transform> canvas = canvasObject->transform();
    Ref<RectTransform> backdrop =
        Ui(canvas, "Backdrop", Vector2(0, 0), Vector2(1, 1), Vector2(0, 0), Vector2(0, 0));
    Ref<Image> sky = backdrop->gameObject()->AddComponent<Image>();
    sky->sprite = BrowserArt::Background();
    // The backdrop covers the whole canvas, so it must not take touches itself.
    sky->raycastTarget = false;

    Ref<RectTransform> title =
        Ui(canvas, "Title", Vector2(0.5f, 1), Vector2(0.5f, 1), Vector2(0, -70), Vector2(600, 80));
    Ref<Label> label = title->gameObject()->AddComponent<Label>();
    label->text = "Pick a creation";
    label->fontSize = 44;
    label->fontStyle = FontStyle::Bold;
    label->alignment = TextAlignmentOptions::Center;
    label->color = ink;

    Ref<RectTransform> back =
        Ui(canvas, backButtonName, Vector2(0, 1), Vector2(0, 1), Vector2(70, -70), Vector2(96, 96));
    Ref<Image> arrow = back->gameObject()->AddComponent<Image>();
    arrow->sprite = BrowserArt::Arrow(false);
    arrow->preserveAspect = true;
    // Leaves for the menu by loading its scene.
    back->gameObject()->AddComponent<Button>()->onClick.AddListener(
        [] { SceneManager::LoadScene(FlowScenes::menuSceneName); });

    // The list: a band across the middle that scrolls sideways and clips its cards.
    Ref<RectTransform> band = Ui(canvas, listName, Vector2(0, 0.5f), Vector2(1, 0.5f),
                                 Vector2(0, -20), Vector2(0, kCardSize + 2 * kCardGap));
    // Clips the cards to the band, so those scrolled past its ends don't show.
    band->gameObject()->AddComponent<RectMask2D>();
    Ref<RectTransform> content = Ui(band->transform(), contentName, Vector2(0, 0.5f),
                                    Vector2(0, 0.5f), Vector2(0, 0), Vector2(0, 0));
    // Anchor and pivot are both at the middle left, so when CardRow widens the content it grows to
    // the right and the first card keeps its place.
    content->SetPivot(Vector2(0, 0.5f));
    Ref<ScrollRect> scroll = band->gameObject()->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->viewport = band;
    scroll->vertical = false;
    // Scrolling stops at the first and last card.
    scroll->movementType = ScrollRect::MovementType::Clamped;
    band->gameObject()->AddComponent<CardRow>()->content = content;

    // Made before any other card, so it is the first child and CardRow places it leftmost.
    Card<NewLevelEntry>(content->transform(), "NewCreation", NewCreationPicture(), true);
    Ref<GameObject> listObject = band->gameObject();
    // The band is switched off while the list browser's fields and templates are set, and on again
    // at the end, so the list starts with everything in place. CardRow shares this object and
    // pauses with it.
    listObject->SetActive(false);
    Ref<LevelListBrowser> list = listObject->AddComponent<LevelListBrowser>();
    list->content = content->transform();
    list->scrollView = scroll;
    list->savedEntryTemplate =
        Card<SavedLevelEntry>(content->transform(), "SavedCard", BrowserArt::Placeholder(), false);
    // No picture is given here: the named levels' previews were registered above under the list's
    // preview folder.
    list->predefinedEntryTemplate =
        Card<PredefinedLevelEntry>(content->transform(), "NamedCard", nullptr, false);
    list->predefinedNames.assign(std::begin(namedLevels), std::end(namedLevels));
    list->hintTarget = title->transform();
    listObject->SetActive(true);
}

}  // namespace blockbox
