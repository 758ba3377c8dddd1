/*
 * Looks up the HUD's objects by tag, sizes and places them for the screen's aspect, and switches
 * panels and palette buttons. Awake gathers the references, hides what starts hidden, runs
 * LayoutHud and then an optional scale pass over hudItems; later passes overwrite scales from
 * earlier ones, so their order counts. Relayout repeats the layout with a fresh aspect and relies
 * on the references and the list that Awake gathered. Tagged objects that were not found stay
 * null, and the passes skip them.
 */
#include "game/foundation/PanelManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <optional>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/GUITexture.h"
#include "game/foundation/EditorState.h"
#include "game/foundation/FoundationNames.h"
#include "game/foundation/HudSkinButton.h"
#include "game/foundation/PrefsStore.h"
#include "game/foundation/SceneLookup.h"
#include "game/foundation/SettingsKeys.h"
#include "game/foundation/SkinnedButton.h"
#include "game/foundation/WidgetNames.h"
#include "game/foundation/ZoomModeTarget.h"

namespace blockbox {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;
using W = WidgetNames;

// Awake sets entry 0 first, then may replace it with entry 1 for the zoomed standard layout or
// entry 2 for the sprite layout.
constexpr const char* kZoomModes[3] = {FoundationNames::zoomModeStandard,
                                       FoundationNames::zoomModeZoomed,
                                       FoundationNames::zoomModeSprite};

Ref<GameObject> Tagged(const char* tag) {
    return GameObject::FindWithTag(tag);
}

void SetActive(const Ref<GameObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

// Scale and position are relative to the parent. A null object is skipped, so a scene may lack
// some of the buttons.
void Place(const Ref<GameObject>& object, const Vector3& scale, const Vector3& position) {
    if (object) {
        object->transformPtr()->SetLocalScale(scale);
        object->transformPtr()->SetLocalPosition(position);
    }
}

// A square of x scale s on a screen of aspect a (z 1).
Vector3 Square(float s, float a) {
    // At 1920 x 1080 the aspect is 1.778, so s = 0.06 gives y = 0.107, and both sides come to
    // about 115 pixels.
    return {s, s * a, 1.0f};
}

// Unlike Square, this keeps the object's own z scale.
void SetSquareScale(GameObject& object, float s, float a) {
    Vector3 scale = object.transformPtr()->localScale();
    scale.x = s;
    scale.y = s * a;
    object.transformPtr()->SetLocalScale(scale);
}

// The decimal number in `text` after its first `skip` characters; nothing when there is
// none (a name that is no type button).
std::optional<int> NumberAfter(const std::string& text, std::size_t skip) {
    if (text.size() <= skip) {
        return std::nullopt;
    }
    try {
        std::size_t used = 0;
        const int value = std::stoi(text.substr(skip), &used);
        // The whole rest must be the number: "13" gives 13, while "13a" uses 2 of its 3 characters
        // and gives nothing.
        return used == text.size() - skip ? std::optional<int>(value) : std::nullopt;
    } catch (const std::exception&) {
        // std::stoi throws both for text without digits and for a value too large for int.
        return std::nullopt;
    }
}

// Both ends of the range count: 13 and 22 are extra, 12 and 23 are not.
bool IsExtraType(int number) {
    return number == 27 || (number >= 13 && number <= 22);
}

// Compares tags, not identity. Awake does not add hudButtonD and plainButton to hudItems through
// those members, so the tag is what lets the passes recognise them in the list.
bool HasTag(const Ref<GameObject>& object, const Ref<GameObject>& tagSource) {
    return object && tagSource && object->tag == tagSource->tag;
}

}  // namespace

// ---- messages ----------------------------------------------------------------------------

void PanelManager::Awake() {
    // Only the first manager takes the shared slot; a later one still sets up its own references.
    if (!instance) {
        instance = Ref<PanelManager>(this);
    }
    saveButton = Tagged(W::saveButtonTag);
    hudButtonB = Tagged(W::hudButtonBTag);
    secondaryPanel = Tagged(W::secondaryPanelTag);
    highlight = Tagged(W::highlightTag);
    SetActive(highlight, false);
    hudButtonF = Tagged(W::hudButtonFTag);
    hudButtonA = Tagged(W::hudButtonATag);
    replayButton = Tagged(W::replayButtonTag);
    hudButtonC = Tagged(W::hudButtonCTag);
    hudButtonD = Tagged(W::hudButtonDTag);
    plainButton = Tagged(W::previewTargetTag);
    hudButtonE = Tagged(W::hudButtonETag);
    templatePanel = Tagged(FoundationNames::templatePanelTag);
    hudButtonG = Tagged(W::hudButtonGTag);
    paletteLockedMarker = Tagged(W::paletteLockedTag);
    hudButtonH = Tagged(W::hudButtonHTag);
    for (std::size_t i = 0; i < taggedHudObjects.size(); ++i) {
        taggedHudObjects[i] = Tagged(W::hudObjectTags[i]);
    }
    typeButtonContainer = Tagged(W::typeButtonsTag);
    for (std::size_t i = 0; i < panelItems.size(); ++i) {
        panelItems[i] = Tagged(W::panelItemTags[i]);
    }
    // The same buttons that ShowPrimaryPanel hides, so the HUD starts in the primary panel's
    // state.
    for (const auto& hidden : {hudButtonB, hudButtonF, hudButtonE, hudButtonG, hudButtonA}) {
        SetActive(hidden, false);
    }
    SetActive(saveButton, true);
    SetActive(secondaryPanel, false);
    for (const auto& item : panelItems) {
        SetActive(item, false);
    }
    const float height = static_cast<float>(engine::Screen::height());
    // Must be set before LayoutHud and the scale passes, which multiply by it. A height of zero
    // gives 1.0 instead of a division by zero.
    aspect = height > 0.0f ? static_cast<float>(engine::Screen::width()) / height : 1.0f;
    // This block adds to the steps below and does not replace them. LayoutHook runs before
    // LayoutHud, whose scales and positions therefore win for objects that both set.
    if (keepPanelButtons) {
        SetZoomMode(kZoomModes[0]);
        SetActive(Tagged(W::slotButtonContainerTag), false);
        for (const auto& hidden : {hudButtonD, plainButton, hudButtonA, hudButtonB}) {
            SetActive(hidden, false);
        }
        LayoutHook();
    }
    SetZoomMode(kZoomModes[0]);
    SetActive(Tagged(W::slotButtonContainerTag), false);
    SetActive(hudButtonD, false);
    SetActive(plainButton, false);
    LayoutHud();
    if (standardLayoutZoomed) {
        SetZoomMode(kZoomModes[1]);
    }
    // The order matters: ResetHudSkins takes index 2, hudButtonF, as the measure for the
    // highlight. Null entries stay in the list, so each loop over it has to test for null.
    hudItems = {replayButton, hudButtonC, hudButtonF};
    hudItems.insert(hudItems.end(), panelItems.begin(), panelItems.end());
    for (std::size_t i = 0; i < taggedHudObjects.size(); ++i) {
        // Entry 10 is held back, so this array does not bring it into the skin, row and scale
        // passes.
        if (i != 10) {
            hudItems.push_back(taggedHudObjects[i]);
        }
    }
    for (const auto& item : {hudButtonG, paletteLockedMarker, hudButtonH, secondaryPanel}) {
        hudItems.push_back(item);
    }
    if (!keepPanelButtons) {
        for (const auto& item : {hudButtonA, hudButtonE, saveButton}) {
            hudItems.push_back(item);
        }
    }
    ScaleTaggedButtons();
    ResetHudSkins();
    // Either standard flag wins over spriteLayout. With none of the three set, the scales and
    // positions from LayoutHud stand.
    if (standardLayout || standardLayoutZoomed) {
        StandardScales();
    } else if (spriteLayout) {
        SetZoomMode(kZoomModes[2]);
        PlaceHudRows();
        CompactScales();
    }
    FitToScreenSize();
}

void PanelManager::Start() {
    // Runs after Awake and so overrides what LayoutHud decided about the extra types.
    // ApplyPaletteSetting clears the flag, so this happens once each time it is set.
    if (PrefsStore::GetBool(SettingsKeys::openPanelOnceKey)) {
        ApplyPaletteSetting();
    }
}

void PanelManager::SetZoomMode(const char* mode) {
    // Without a ZoomModeTarget on this object the request is dropped.
    if (ZoomModeTarget* camera = FindOnObject<ZoomModeTarget>(*gameObjectPtr())) {
        camera->SetZoomMode(mode);
    }
}

// ---- panel switches and palette ----------------------------------------------------------

void PanelManager::ShowExtraTypes(bool show) {
    // Ends as the number of children looked at, or stays 0 without a container.
    paletteIndex = 0;
    if (typeButtonContainer) {
        engine::Transform& container = *typeButtonContainer->transformPtr();
        for (int i = 0; i < container.childCount(); ++i, ++paletteIndex) {
            GameObject& child = *container.GetChild(i)->gameObjectPtr();
            // The type number starts at the tenth character of the name. Children without a number
            // there, or with one that is not extra, keep their state.
            const std::optional<int> number = NumberAfter(child.name, 9);
            if (number && IsExtraType(*number)) {
                child.SetActive(show);
            }
        }
    }
    // The marker shows just when the extra types are hidden, even if there is no container.
    SetActive(paletteLockedMarker, !show);
}

void PanelManager::ApplyPaletteSetting() {
    ShowExtraTypes(PrefsStore::GetBool(SettingsKeys::fullPaletteKey));
    PrefsStore::SetBool(SettingsKeys::openPanelOnceKey, false);
}

void PanelManager::SetHighlightActive(bool active) {
    SetActive(highlight, active);
}

void PanelManager::MoveHighlight(float x, float y, float z) {
    if (highlight) {
        // A world position, unlike the local positions the layout passes set.
        highlight->transformPtr()->SetPosition({x, y, z});
    }
}

// Swaps the save button for the secondary panel. ShowPrimaryPanel swaps them back but does not
// show the panel items again.
void PanelManager::ShowSecondaryPanel() {
    SetActive(saveButton, false);
    SetActive(hudButtonB, false);
    SetActive(secondaryPanel, true);
    for (const auto& item : panelItems) {
        SetActive(item, false);
    }
}

void PanelManager::ShowPrimaryPanel() {
    SetActive(secondaryPanel, false);
    SetActive(saveButton, true);
    for (const auto& hidden : {hudButtonB, hudButtonF, hudButtonE, hudButtonG, hudButtonA}) {
        SetActive(hidden, false);
    }
    // Also clears the one-time flag, so Start does not apply the setting a second time.
    ApplyPaletteSetting();
}

float PanelManager::GetAspect() {
    return aspect;
}

// ---- layout passes -----------------------------------------------------------------------

void PanelManager::ScaleTaggedButtons() {
    for (const auto& button : GameObject::FindGameObjectsWithTag(W::skinButtonTag)) {
        engine::Transform& place = *button->transformPtr();
        Vector3 scale = place.localScale();
        scale.x = 0.1f;
        place.SetLocalScale(scale);
        scale.y = 0.1f * aspect;
        place.SetLocalScale(scale);
        // InitSkin records the current scale as the button's normal one, so it has to follow the
        // scaling.
        if (auto skin = button->GetComponent<HudSkinButton>()) {
            skin->InitSkin();
        }
    }
}

void PanelManager::ResetHudSkins() {
    for (const auto& item : hudItems) {
        if (!item) {
            continue;
        }
        // Items with one of the listed tags keep the skin they have.
        bool excluded = false;
        for (const char* tag : W::unskinnedHudTags) {
            excluded = excluded || item->tag == tag;
        }
        auto skin = item->GetComponent<SkinnedButton>();
        if (!excluded && skin) {
            skin->UseSkinSetA();
        }
    }
    // Makes the highlight 1.3 times as large as hudButtonF: an x scale of 0.055 gives 0.0715.
    // Awake calls this before the standard or compact pass, so the sizes from those do not count
    // here.
    if (highlight && hudItems.size() >= 3 && hudItems[2]) {
        highlight->transformPtr()->SetLocalScale(hudItems[2]->transformPtr()->localScale() * 1.3f);
    }
    // The editor state must sit on this same object to learn that the HUD items are ready.
    if (auto state = GetComponent<EditorState>()) {
        state->hudReady = true;
    }
}

void PanelManager::LayoutHud() {
    const float a = aspect;
    if (auto container = Tagged(W::typeButtonsTag)) {
        engine::Transform& place = *container->transformPtr();
        for (int i = 0; i < place.childCount(); ++i) {
            GameObject& child = *place.GetChild(i)->gameObjectPtr();
            const float s = child.tag == W::largeTypeButtonTag ? 0.07f : 0.05f;
            child.transformPtr()->SetLocalScale(Square(s, a));
        }
    }
    Place(hudButtonB, Square(0.06f, a), {0.96f, 0.81f, 0.0f});
    Place(saveButton, Square(0.07f, a), {0.039f, 0.92f, 0.0f});
    Place(hudButtonF, Square(0.055f, a), {0.96f, 0.36f, 0.0f});
    // Positions count from the parent, so a value below 0 or above 1 need not lie off the screen.
    Place(panelItems[0], Square(0.055f, a), {0.175f, 1.08f, 0.0f});
    Place(panelItems[1], Square(0.055f, a), {-0.43f, 1.05f, 0.0f});
    Place(panelItems[2], {0.09f, 0.1f * a, 1.0f}, {0.21f, 1.01f, 0.0f});
    Place(panelItems[3], {0.06f, 0.07f * a, 1.0f}, {-0.985f, 1.66f, 1.0f});
    Place(secondaryPanel, Square(0.12f, a), {0.06f, 0.91f, 0.0f});
    // Shares size and spot with hudButtonC on the next line; only z differs.
    Place(replayButton, Square(0.08f, a), {0.94f, 0.1f, 0.0f});
    Place(hudButtonC, Square(0.08f, a), {0.94f, 0.1f, 1.0f});
    Place(hudButtonA, Square(0.06f, a), {0.96f, 0.47f, 0.0f});
    Place(hudButtonE, Square(0.06f, a), {0.96f, 0.69f, 0.0f});
    Place(hudButtonG, Square(0.06f, a), {0.96f, 0.25f, 0.0f});
    Place(paletteLockedMarker, {0.4f, 0.08f, 1.0f}, {0.41f, 0.94f, 0.0f});
    Place(hudButtonH, {0.2f, 0.33f, 1.0f}, {0.9f, 0.875f, -0.1f});
    // Awake found this container by the same tag as the one above, so these scales replace the
    // first ones when both are one object. The number here starts at the sixth character of the
    // child's tag, not in its name.
    if (typeButtonContainer) {
        engine::Transform& place = *typeButtonContainer->transformPtr();
        for (int i = 0; i < place.childCount(); ++i) {
            GameObject& child = *place.GetChild(i)->gameObjectPtr();
            const std::optional<int> number = NumberAfter(child.tag, 5);
            const bool large = number && (*number == 16 || *number == 18 || *number == 20 ||
                                          *number == 21 || *number == 22);
            child.transformPtr()->SetLocalScale(Square(large ? 0.07f : 0.06f, a));
        }
    }
    // With no slot stored, -1 is used. A slot marked done follows the palette setting; otherwise
    // the extra types all show and the locked marker is hidden.
    const int slot = engine::PlayerPrefs::GetInt(SettingsKeys::currentSlotKey, -1);
    if (PrefsStore::GetBool(SettingsKeys::SlotKey(slot, SettingsKeys::slotDoneKey))) {
        ShowExtraTypes(PrefsStore::GetBool(SettingsKeys::fullPaletteKey));
    } else {
        ShowExtraTypes(true);
    }
}

// Lines up the side buttons along the bottom edge, counted inwards from the left or right corner.
// The sums take -corner as the opposite corner, so the HUD camera has to be centred on the world
// origin.
void PanelManager::LayoutTypeButtons() {
    Ref<GameObject> cameraObject = GameObject::Find(W::hudCameraName);
    auto camera = cameraObject ? cameraObject->GetComponent<engine::Camera>() : nullptr;
    if (!camera) {
        return;
    }
    const Vector3 corner =
        camera->ScreenToWorldPoint({static_cast<float>(engine::Screen::width()),
                                    static_cast<float>(engine::Screen::height()), 0.0f});
    for (const auto& button : GameObject::FindGameObjectsWithTag(W::typeButtonsTag)) {
        const std::string& name = button->name;
        const bool left = !name.empty() && name[0] == W::leftSideLetter;
        const bool right = !name.empty() && name[0] == W::rightSideLetter;
        auto renderer = button->GetComponent<engine::Renderer>();
        // The tenth character is read below as the place in the row, so shorter names are passed
        // over.
        if ((!left && !right) || name.size() < 10 || !renderer) {
            continue;
        }
        engine::Transform& place = *button->transformPtr();
        const Vector3 size = renderer->bounds().size();
        // A width of zero would be divided by in the next step.
        if (size.x == 0.0f) {
            continue;
        }
        Vector3 scale = place.localScale();
        // A button that comes in at scale 1 ends up 0.2 * corner.x wide, a tenth of the view:
        // corner.x 5 and size.x 2 give scale 0.5 and width 1.
        scale.x = 0.2f * corner.x / size.x;
        scale.y = scale.x;
        place.SetLocalScale(scale);
        // Measured again because the new scale has changed the bounds.
        const Vector3 scaled = renderer->bounds().size();
        // The centre of the place, in button widths: digit 1 gives 0.5, digit 2 gives 1.5. With
        // width 1 and corner.x 5, a left button 2 stands at x = -3.5 and a right one at 3.5.
        const float place9 = static_cast<float>(name[9] - '0') - 0.5f;
        Vector3 position = place.position();
        // Half a height above the bottom edge, so the button's lower side rests on it.
        position.y = scaled.y * 0.5f - corner.y;
        position.x = left ? scaled.x * place9 - corner.x : corner.x - scaled.x * place9;
        place.SetPosition(position);
    }
}

void PanelManager::PlaceHudRows() {
    // Awake does not add hudButtonB to hudItems, so the row and scale passes handle it apart from
    // the loop.
    if (hudButtonB) {
        hudButtonB->transformPtr()->SetLocalPosition({0.985f, 0.97f, 0.0f});
    }
    for (const auto& item : hudItems) {
        if (!item) {
            continue;
        }
        engine::Transform& place = *item->transformPtr();
        Vector3 position = place.localPosition();
        // These four share one height. The x tests further down then put hudButtonA and hudButtonD
        // 0.09 to either side of the middle at 0.5.
        if (HasTag(item, hudButtonD) || HasTag(item, hudButtonA) || HasTag(item, replayButton) ||
            HasTag(item, hudButtonC)) {
            position.y = 0.175f;
        }
        if (HasTag(item, plainButton)) {
            position.x = 0.029f;
            position.y = 0.945f;
        } else if (HasTag(item, hudButtonE)) {
            position.x = 0.036f;
            position.y = 0.8f;
        }
        if (HasTag(item, hudButtonA)) {
            position.x = 0.41f;
        }
        if (HasTag(item, hudButtonD)) {
            position.x = 0.59f;
        }
        // An item that matched no test gets its old position back.
        place.SetLocalPosition(position);
    }
}

void PanelManager::CompactScales() {
    if (hudButtonB) {
        SetSquareScale(*hudButtonB, 0.03f, aspect);
    }
    for (const auto& item : hudItems) {
        if (!item) {
            continue;
        }
        // The size for every item without a test of its own, the secondary panel included; it
        // replaces the scale from LayoutHud.
        float s = 0.056f;
        if (HasTag(item, replayButton) || HasTag(item, hudButtonC)) {
            s = 0.09f;
        } else if (HasTag(item, plainButton)) {
            s = 0.05f;
        } else if (HasTag(item, hudButtonE)) {
            s = 0.072f;
        }
        SetSquareScale(*item, s, aspect);
    }
}

// Works like CompactScales with sizes about twice as large, 0.1234 against 0.056 for an item
// without a test of its own. It also sets the height of hudButtonB and leaves other positions
// alone.
void PanelManager::StandardScales() {
    engine::Debug::Log("HUD aspect " + std::to_string(aspect));
    if (hudButtonB) {
        SetSquareScale(*hudButtonB, 0.05f, aspect);
        Vector3 position = hudButtonB->transformPtr()->localPosition();
        position.y = 0.98f;
        hudButtonB->transformPtr()->SetLocalPosition(position);
    }
    for (const auto& item : hudItems) {
        if (!item) {
            continue;
        }
        float s = 0.1234f;
        if (HasTag(item, replayButton) || HasTag(item, hudButtonC)) {
            s = 0.176f;
        } else if (HasTag(item, plainButton)) {
            s = 0.1f;
        } else if (HasTag(item, hudButtonE)) {
            s = 0.15f;
        }
        SetSquareScale(*item, s, aspect);
    }
}

// Fits three children of the template panel. A wide screen keeps their x scales and matches y to
// them; a narrow one rebuilds scales and positions from the pixel insets. If one child is missing,
// nothing changes.
void PanelManager::FitToScreenSize() {
    if (!templatePanel) {
        return;
    }
    std::array<Ref<GameObject>, 3> children;
    for (std::size_t i = 0; i < children.size(); ++i) {
        auto child = templatePanel->transformPtr()->Find(W::templateChildNames[i]);
        if (!child) {
            return;
        }
        children[i] = child->gameObject();
    }
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    const float dpi = engine::Screen::dpi();
    // 1920 pixels at 400 dpi make 4.8 inches, 1280 make 3.2. An unknown density counts as 0 inches
    // and so takes the narrow-screen path.
    const float inches = dpi > 0.0f ? width / dpi : 0.0f;
    if (inches >= 3.5f) {
        for (const auto& child : children) {
            Vector3 scale = child->transformPtr()->localScale();
            scale.y = scale.x * aspect;
            child->transformPtr()->SetLocalScale(scale);
        }
        return;
    }
    auto inset = [](const Ref<GameObject>& child) {
        auto texture = child->GetComponent<engine::GUITexture>();
        return texture ? texture->pixelInset : engine::Rect();
    };
    for (const auto& child : children) {
        child->transformPtr()->SetLocalScale(Vector3::one());
    }
    const engine::Rect first = inset(children[0]);
    // An inset of zero width gives scale 1 instead of a division by zero.
    auto scaleX = [](float numerator, float insetWidth) {
        return insetWidth != 0.0f ? numerator / insetWidth : 1.0f;
    };
    // The first child aims at half the screen width, the others at 0.3 of the first one's inset
    // width. With a 1280 pixel screen and insets of 320 and 64, the scales are 640 / 320 = 2 and
    // 96 / 64 = 1.5.
    std::array<float, 3> sx = {scaleX(0.5f * width, first.width),
                               scaleX(0.3f * first.width, inset(children[1]).width),
                               scaleX(0.3f * first.width, inset(children[2]).width)};
    for (std::size_t i = 0; i < children.size(); ++i) {
        children[i]->transformPtr()->SetLocalScale({sx[i], sx[i] * aspect * 0.7f, 1.0f});
    }
    if (width > 0.0f && height > 0.0f) {
        for (std::size_t i = 1; i < children.size(); ++i) {
            // Puts the second child at a quarter and the third at three quarters of the first
            // one's inset, as shares of the screen. With first.x -160, first.width 320 and width
            // 1280, x becomes -0.0625 and 0.0625.
            const float share = i == 1 ? 0.25f : 0.75f;
            Vector3 position = children[i]->transformPtr()->localPosition();
            position.x = (first.x + share * first.width) / width;
            position.y = (first.y + inset(children[i]).height) / height;
            children[i]->transformPtr()->SetLocalPosition(position);
        }
    }
}

// Needs Awake to have run. The zoom mode and hudItems stay as they are, while LayoutHud also
// decides again which extra types show.
void PanelManager::Relayout() {
    const float height = static_cast<float>(engine::Screen::height());
    aspect = height > 0.0f ? static_cast<float>(engine::Screen::width()) / height : 1.0f;
    LayoutHud();
    // Scaling the paint-mode buttons again records their new normal scale; the one showing
    // selected stays selected.
    std::string selected;
    if (auto state = GetComponent<EditorState>()) {
        selected = state->GetPaintMode();
    }
    ScaleTaggedButtons();
    for (const auto& button : GameObject::FindGameObjectsWithTag(W::skinButtonTag)) {
        if (auto skin = button->GetComponent<HudSkinButton>()) {
            if (skin->paintModeName == selected) {
                // Normal comes first, since the other way round would undo the selection.
                skin->ShowAllNormal();
                skin->ShowSelected();
            }
        }
    }
    if (standardLayout || standardLayoutZoomed) {
        StandardScales();
    } else if (spriteLayout) {
        PlaceHudRows();
        CompactScales();
    }
    FitToScreenSize();
}

}  // namespace blockbox
