// The editor HUD. Sections: helpers; the bottom bar (type buttons, palette); the top and
// right side (save, paint modes, presets); the panel manager's hidden buttons; the
// template panel; the picture view; the button list.
#include "app/board/EditorHud.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <string>

#include "app/board/EditorActionButtons.h"
#include "app/board/EditorHudLayout.h"
#include "app/board/HudArt.h"
#include "app/board/RoundArt.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GUITexture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/board/BoardObjectNames.h"
#include "game/board/BoardScatterButton.h"
#include "game/board/ColourPalettePicker.h"
#include "game/board/OrbitCamera.h"
#include "game/board/PieceTypeButton.h"
#include "game/board/Spinner.h"
#include "game/board/TypeButtonGroup.h"
#include "game/foundation/EditorState.h"
#include "game/foundation/EnvironmentPreset.h"
#include "game/foundation/FoundationNames.h"
#include "game/foundation/HudModeButton.h"
#include "game/foundation/HudSkinButton.h"
#include "game/foundation/NumberedButton.h"
#include "game/foundation/PanelController.h"
#include "game/foundation/SaveShareButton.h"
#include "game/foundation/SkinnedButton.h"
#include "game/foundation/TemplatePanel.h"
#include "game/foundation/ToggleEventButton.h"
#include "game/foundation/ToggleEventHub.h"
#include "game/foundation/WidgetNames.h"
#include "game/sharing/BuildReplay.h"

namespace blockbox {
namespace {

using engine::GameObject;
using engine::GUITexture;
using engine::Ref;
using engine::Vector3;
using N = BoardObjectNames;
using W = WidgetNames;

// Items start at zero scale and so stay invisible until somebody sizes them. That is the layout
// for the parts handed to it; other items must get a scale from their builder. A null tag leaves
// the object's default tag, and the texture may be filled in later.
Ref<GameObject> Item(const Ref<GameObject>& parent, const std::string& name, const char* tag,
                     const Ref<engine::Texture>& texture = nullptr) {
    Ref<GameObject> object = GameObject::Create(name);
    if (tag) {
        object->tag = tag;
    }
    object->transformPtr()->SetParent(parent->transform(), false);
    object->transformPtr()->SetLocalScale(Vector3::zero());
    object->AddComponent<GUITexture>()->texture = texture;
    return object;
}

// A button skinned from set A by its tag.
Ref<GameObject> SkinnedItem(const Ref<GameObject>& parent, const std::string& name,
                            const char* tag) {
    // Item sets the tag before the skin is chosen; the skin depends on it, so the two steps cannot
    // be swapped.
    Ref<GameObject> object = Item(parent, name, tag);
    object->AddComponent<SkinnedButton>()->UseSkinSetA();
    return object;
}

// ---- the bottom bar ----

Ref<GameObject> BuildTypeButtons(const Ref<GameObject>& root) {
    // The group object carries the tag and the shared component, and the buttons hang under it, so
    // the layout gets the whole set as one object.
    Ref<GameObject> group = GameObject::Create("TypeButtons");
    group->tag = N::typeButtonsTag;
    group->transformPtr()->SetParent(root->transform(), false);
    group->AddComponent<TypeButtonGroup>();
    for (int number : EditorHud::typeButtonNumbers) {
        // The number is part of both tag and object name. The tag must be in place before
        // UseSkinSetA, which picks the picture by it.
        const std::string tag = N::typeButtonTagPrefix + std::to_string(number);
        Ref<GameObject> button = GameObject::Create("PieceType" + std::to_string(number));
        button->tag = tag;
        button->transformPtr()->SetParent(group->transform(), false);
        button->AddComponent<GUITexture>();
        button->AddComponent<SkinnedButton>()->UseSkinSetA();
        Ref<GameObject> highlight = GameObject::Create(N::typeHighlightName);
        highlight->transformPtr()->SetParent(button->transform(), false);
        highlight->transformPtr()->SetLocalPosition({0.0f, 0.0f, -0.5f});
        // A fifth larger than the button and at a lower z, so the highlight shows as a border
        // around it.
        highlight->transformPtr()->SetLocalScale({1.2f, 1.2f, 1.0f});
        highlight->AddComponent<GUITexture>()->texture = HudArt::TypeHighlight();
        // Added last, when the texture, the skin and the highlight child are already there.
        button->AddComponent<PieceTypeButton>();
    }
    return group;
}

// ---- the top and the right side ----

Ref<GameObject> BuildPresets(const Ref<GameObject>& root, Ref<GameObject>& display) {
    // Returns the group of buttons and hands the display back through the reference. The display
    // hangs under the root, not under the group, so moving or hiding the group does not affect it.
    Ref<GameObject> presets = GameObject::Create("Presets");
    presets->transformPtr()->SetParent(root->transform(), false);
    display = Item(root, "PresetDisplay", FoundationNames::presetDisplayTag);
    for (int i = 0; i < EnvironmentPreset::presetCount; ++i) {
        const std::string number = std::to_string(i);
        const std::string tag = std::string("PresetButton") + number;
        // The index ties everything together: button i, its two textures, its tag and icon i all
        // belong to preset i.
        Ref<GameObject> button = Item(presets, "NB" + number, tag.c_str());
        auto numbered = button->AddComponent<NumberedButton>();
        numbered->selectedTexture = HudArt::PresetButton(i, true);
        numbered->unselectedTexture = HudArt::PresetButton(i, false);
        // Every preset button starts with the unselected look; none is marked as chosen here.
        button->GetComponent<GUITexture>()->texture = numbered->unselectedTexture;
    }
    auto preset = presets->AddComponent<EnvironmentPreset>();
    for (int i = 0; i < EnvironmentPreset::presetCount; ++i) {
        preset->icons[static_cast<std::size_t>(i)] = HudArt::PresetIcon(i);
    }
    return presets;
}

// One button for each entry of paintModes, in that order. They share a single tag, so what tells
// them apart is paintModeName.
std::vector<Ref<GameObject>> BuildPaintModes(const Ref<GameObject>& root) {
    std::vector<Ref<GameObject>> buttons;
    for (const char* mode : EditorHud::paintModes) {
        const std::string name = std::string("Skin") + mode;
        Ref<GameObject> button = Item(root, name, W::skinButtonTag);
        auto skin = button->AddComponent<HudSkinButton>();
        skin->paintModeName = mode;
        skin->normalTexture = HudArt::PaintModeButton(mode, false);
        skin->selectedTexture = HudArt::PaintModeButton(mode, true);
        // Item gave the button no texture, so the normal look is set here as the starting picture.
        button->GetComponent<GUITexture>()->texture = skin->normalTexture;
        buttons.push_back(button);
    }
    return buttons;
}

// ---- the panel manager's hidden buttons ----

void BuildHiddenButtons(const Ref<GameObject>& root) {
    // Neither button gets a scale here, so both keep the zero scale from Item and exist without
    // being seen.
    SkinnedItem(root, "CameraHome", FoundationNames::firstHudTag)->AddComponent<HudModeButton>();
    SkinnedItem(root, "ModeB", FoundationNames::secondHudTag)->AddComponent<HudSkinButton>();
    // The tutorial's highlight ring and the guided round's corner panel; the panel manager
    // hides both at start.
    Item(root, "TutorialHighlight", W::highlightTag, HudArt::TypeHighlight())
        ->transformPtr()
        ->SetLocalScale({0.08f, 0.1f, 1.0f});
    Item(root, "RoundPanel", W::secondaryPanelTag, HudArt::Card());
}

// ---- the template panel ----

void BuildTemplatePanel(const Ref<GameObject>& root) {
    Ref<GameObject> panel = GameObject::Create("TemplatePanel");
    panel->tag = FoundationNames::templatePanelTag;
    panel->transformPtr()->SetParent(root->transform(), false);
    // Positions and sizes are matched by index with the child names: 0 is the large card, 1 and 2
    // are the small ones that EditorActionButtons turns into choose and cancel. Their higher z,
    // 3.1 against 3.0, puts them in front.
    const Vector3 places[3] = {{0.5f, 0.55f, 3.0f}, {0.4f, 0.5f, 3.1f}, {0.6f, 0.5f, 3.1f}};
    const float sizes[3] = {0.5f, 0.15f, 0.15f};
    for (int i = 0; i < 3; ++i) {
        // All three start as plain cards; the two small ones get their own pictures later in
        // WireTemplatePanel.
        Ref<GameObject> child = Item(panel, W::templateChildNames[i], nullptr, HudArt::Card());
        child->transformPtr()->SetLocalPosition(places[i]);
        child->transformPtr()->SetLocalScale({sizes[i], sizes[i], 1.0f});
    }
    // The level store finds the scatter button by its name.
    Ref<GameObject> scatter =
        Item(panel, "ScatterButton", "ScatterButton", RoundArt::ScatterButton());
    // In front of the cards with z 3.2, and below the two small ones. It needs its own scale
    // because the layout is not given this button.
    scatter->transformPtr()->SetLocalPosition({0.5f, 0.3f, 3.2f});
    scatter->transformPtr()->SetLocalScale({0.1f, 0.1f, 1.0f});
    scatter->AddComponent<BoardScatterButton>();
    // Comes after the children exist, and closes the panel at once so that the editor starts
    // without it.
    panel->AddComponent<TemplatePanel>()->Close();
}

}  // namespace

Ref<GameObject> EditorHud::Build() {
    Ref<GameObject> root = GameObject::Create("Hud");
    // The layout is created first and filled while the parts are built. A part that is not stored
    // in one of its fields has to take care of its own place and size.
    auto layout = root->AddComponent<EditorHudLayout>();
    layout->bottomBar = Item(root, "BottomBar", nullptr, HudArt::BottomBar());
    layout->sideBar = Item(root, "SideBar", nullptr, HudArt::SideBar());
    layout->typeButtons = BuildTypeButtons(root);
    layout->palette = Item(root, "PaletteCard", nullptr, HudArt::Palette());
    layout->palette->AddComponent<ColourPalettePicker>();
    layout->swatchMarker = Item(root, "SwatchMarker", N::paletteMarkerTag, HudArt::SwatchMarker());
    layout->paintModeButtons = BuildPaintModes(root);
    layout->presets = BuildPresets(root, layout->presetDisplay);
    SkinnedItem(root, "SaveButton", W::saveButtonTag)->AddComponent<SaveShareButton>();
    SkinnedItem(root, "ReplayButton", W::replayButtonTag)->AddComponent<BuildReplay>();
    BuildHiddenButtons(root);
    // The guided round's marker around the type button the hand presses.
    Item(root, "TutorialHighlight", W::highlightTag, HudArt::TypeHighlight());
    BuildTemplatePanel(root);
    // Must follow the save button and the template panel: it looks up both and quietly leaves out
    // their wiring when they are missing.
    EditorActionButtons::Build(root, *layout);
    Ref<GameObject> cursor = Item(root, "DropCursor", N::dropCursorTag, HudArt::DropCursor());
    cursor->transformPtr()->SetLocalScale({0.06f, 0.06f, 1.0f});
    cursor->transformPtr()->SetLocalPosition({0.5f, 0.5f, 6.0f});
    // Hidden by switching off the texture, not the object, so the cursor keeps its place and scale
    // and can be shown again by enabling it. ListButtons skips it for the same reason.
    cursor->GetComponent<GUITexture>()->SetEnabled(false);
    layout->dropCursor = cursor;
    return root;
}

// Builds the picture view as separate objects outside hudRoot, so they do not depend on the HUD
// being active. They are prepared completely, switched off, and handed to the PanelController with
// everything it has to show or hide.
void EditorHud::BuildPictureView(const Ref<GameObject>& hudRoot, const Ref<GameObject>& board,
                                 const Ref<GameObject>& scenery) {
    Ref<GameObject> view = GameObject::Create("PictureView");
    view->AddComponent<ToggleEventHub>();
    Ref<GameObject> cameraObject = GameObject::Create("ViewCamera");
    auto camera = cameraObject->AddComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = engine::Color(0.98f, 0.95f, 0.86f, 1.0f);
    camera->depth = 1.0f;
    // Off from the start, so the editor's own camera keeps the screen until the view is opened.
    camera->SetEnabled(false);
    Ref<GameObject> picture = GameObject::Create("PictureCard");
    picture->transformPtr()->SetLocalPosition({0.5f, 0.55f, 4.0f});
    picture->transformPtr()->SetLocalScale({0.6f, 0.6f, 1.0f});
    picture->AddComponent<GUITexture>();
    Ref<GameObject> leave = GameObject::Create("LeaveView");
    leave->tag = W::hudObjectTags[31];
    leave->transformPtr()->SetLocalPosition({0.5f, 0.12f, 5.0f});
    leave->transformPtr()->SetLocalScale({0.1f, 0.1f, 1.0f});
    leave->AddComponent<GUITexture>()->texture = HudArt::Card();
    // The hub was added to the view object at the top, and the controller is added to that same
    // object at the end, so the leave button reports to the object that runs the view.
    leave->AddComponent<ToggleEventButton>()->hub = view->GetComponent<ToggleEventHub>();
    // A sun turning beside the picture while the view is up.
    Ref<GameObject> badge = GameObject::Create("PictureBadge");
    badge->AddComponent<engine::Canvas>();
    Ref<GameObject> sun = GameObject::Create("PictureSun");
    sun->transformPtr()->SetParent(badge->transform(), false);
    auto sunImage = sun->AddComponent<engine::RawImage>();
    sunImage->texture = HudArt::PresetIcon(0);
    // The sun is only decoration and must not catch touches.
    sunImage->raycastTarget = false;
    engine::RectTransform* place = sunImage->rectTransform();
    // Equal minimum and maximum anchors pin the sun to one point of the canvas, so the size delta
    // is its full size, 96 by 96, whatever the screen's shape.
    place->SetAnchorMin({0.86f, 0.8f});
    place->SetAnchorMax({0.86f, 0.8f});
    place->SetSizeDelta({96.0f, 96.0f});
    sun->AddComponent<Spinner>();
    // The same three objects are listed in showInView below. An object added to the view needs
    // both: inactive here and an entry there.
    picture->SetActive(false);
    leave->SetActive(false);
    badge->SetActive(false);
    // The alternative camera, which touches use while the view is up, orbits the board
    // with the right button.
    cameraObject->transformPtr()->SetPosition({0.0f, 3.0f, -7.0f});
    cameraObject->transformPtr()->SetEulerAngles({30.0f, 0.0f, 0.0f});
    cameraObject->AddComponent<OrbitCamera>();
    // Optional: without a manager or its state the view is still built, only altCamera stays as it
    // was.
    if (auto manager = GameObject::Find(N::managerObjectName)) {
        if (auto state = manager->GetComponent<EditorState>()) {
            state->altCamera = camera;
        }
    }

    auto controller = view->AddComponent<PanelController>();
    controller->boardRoot = board;
    controller->hudRoot = hudRoot;
    controller->sceneryRoot = scenery;
    controller->shrunkObject = scenery;
    // Looked up once, now, so the main camera has to exist before this call; one created later
    // would not be noticed.
    controller->mainCamera = engine::Camera::main();
    controller->viewCamera = camera;
    controller->showInView = {picture, leave, badge};
    controller->pictureTexture = picture->GetComponent<GUITexture>();
}

// Appends without clearing the list, so a second call on the same state would enter the buttons
// twice. Textures are judged as they are at the time of the call, which therefore belongs after
// Build.
void EditorHud::ListButtons(const Ref<GameObject>& hudRoot, EditorState& state) {
    // What shows now (not the closed template panel, the hidden drop cursor or the
    // picture view's objects, nor the items hidden until the tutorial or the guided round);
    // the bars only mark where the board takes no touches anyway.
    for (const auto& texture : hudRoot->GetComponentsInChildren<GUITexture>(false)) {
        const std::string& name = texture->gameObjectPtr()->name;
        // Items are left out by object name, so renaming one of them, or adding another that is
        // only decoration, means changing this condition too.
        if (texture->enabled() && name != "BottomBar" && name != "SideBar" &&
            name != "SwatchMarker" && name != "PresetDisplay" && name != "TutorialHighlight" &&
            name != "RoundPanel") {
            state.overlayButtons.push_back(texture);
        }
    }
}

}  // namespace blockbox
