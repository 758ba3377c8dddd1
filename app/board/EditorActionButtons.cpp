// The action buttons. Sections: helpers; the toolbar row; the template panel's cards; the
// slot panel and the capture.
#include "app/board/EditorActionButtons.h"

#include <string>

#include "app/board/ButtonSkins.h"
#include "app/board/EditorHudLayout.h"
#include "app/board/HudArt.h"
#include "app/board/PlayModeTap.h"
#include "app/board/PreviewPresenter.h"
#include "app/board/SlotPanelNotice.h"
#include "app/board/TemplateChoiceButton.h"
#include "app/foundation/ArtKit.h"
#include "engine/core/Transform.h"
#include "engine/ui/GUITexture.h"
#include "game/foundation/FoundationNames.h"
#include "game/foundation/HudToggleButton.h"
#include "game/foundation/IconSwapSlide.h"
#include "game/foundation/OnOffButton.h"
#include "game/foundation/PlayModeSwitch.h"
#include "game/foundation/SettingsKeys.h"
#include "game/foundation/SkinnedButton.h"
#include "game/foundation/SlideInPanel.h"
#include "game/foundation/SnapshotButton.h"
#include "game/foundation/WidgetNames.h"
#include "game/foundation/ZoomWhileHeld.h"
#include "game/levels/LevelNames.h"
#include "game/levels/LevelSlotButton.h"
#include "game/levels/LevelThumbnailCapture.h"
#include "game/levels/LevelThumbnailPreview.h"
#include "game/levels/TemplateWorldLoader.h"
#include "game/sharing/SharingNames.h"
#include "game/sharing/TimedActionButton.h"

namespace blockbox {
namespace {

using engine::GameObject;
using engine::GUITexture;
using engine::Ref;
using W = WidgetNames;

// The tags of the toolbar objects the panel manager's tag table knows.
constexpr const char* kZoomInTag = W::hudObjectTags[14];
constexpr const char* kZoomOutTag = W::hudObjectTags[15];
constexpr const char* kPlayModeTag = W::hudObjectTags[17];

// Common base of the buttons here. The tag is set before any component is added, which
// SkinnedButtonItem relies on because the skin is chosen by tag. No texture is assigned yet; that
// is left to the callers.
Ref<GameObject> Button(const Ref<GameObject>& parent, const std::string& name, const char* tag) {
    Ref<GameObject> object = GameObject::Create(name);
    object->tag = tag;
    object->transformPtr()->SetParent(parent->transform(), false);
    object->AddComponent<GUITexture>();
    return object;
}

// A button skinned from set A by its tag.
Ref<GameObject> SkinnedButtonItem(const Ref<GameObject>& parent, const std::string& name,
                                  const char* tag) {
    Ref<GameObject> object = Button(parent, name, tag);
    object->AddComponent<SkinnedButton>()->UseSkinSetA();
    return object;
}

// A button whose tag has no skin: its looks are drawn like the skins' own.
Ref<GameObject> DrawnButton(const Ref<GameObject>& parent, const std::string& name, const char* tag,
                            const std::string& icon) {
    Ref<GameObject> object = Button(parent, name, tag);
    // UseSkinSetA is not called, so both looks are filled in by hand. The cache key is "Action"
    // plus the icon name, with the suffix for the pressed look; WireTemplatePanel uses the same
    // scheme, so equal icons share one texture.
    auto skin = object->AddComponent<SkinnedButton>();
    skin->normalTexture =
        artkit::Cached("Action" + icon, [&] { return ButtonSkins::Draw(icon, false); });
    skin->pressedTexture = artkit::Cached("Action" + icon + W::pressedSuffix, [&] {
        return ButtonSkins::Draw(icon + W::pressedSuffix, false);
    });
    // Without a skin set to choose the first picture, the unpressed look has to be put on the
    // GUITexture here.
    object->GetComponent<GUITexture>()->texture = skin->normalTexture;
    return object;
}

// ---- the toolbar row ----

Ref<GameObject> BuildPreview(const Ref<GameObject>& root, Ref<PreviewPresenter>& presenter) {
    // Hands back two things: the button itself, and through the reference its presenter, which
    // Build completes with the capture once that exists.
    Ref<GameObject> preview = Button(root, "SlotPreview", W::previewTargetTag);
    preview->AddComponent<SkinnedButton>();
    // A card behind the picture frames it like the other buttons.
    Ref<GameObject> frame = GameObject::Create("SlotPreviewFrame");
    frame->transformPtr()->SetParent(preview->transform(), false);
    frame->transformPtr()->SetLocalPosition({0.0f, -0.02f, -0.5f});
    // 16 percent wider and 22 percent taller than the button, so a border shows around it. The
    // lower z puts the card behind, and as a child it moves and scales with the button.
    frame->transformPtr()->SetLocalScale({1.16f, 1.22f, 1.0f});
    frame->AddComponent<GUITexture>()->texture = HudArt::Card();
    // The flying icon first: the timed button hands its routine to the first behaviour of
    // its child.
    Ref<GameObject> icon = GameObject::Create(SharingNames::childActionName);
    icon->transformPtr()->SetParent(preview->transform(), false);
    auto slide = icon->AddComponent<IconSwapSlide>();
    icon->AddComponent<GUITexture>();
    auto timed = preview->AddComponent<TimedActionButton>();
    // Plain pointers: both live on this button, as long as the routine can run.
    IconSwapSlide* flight = slide.get();
    TimedActionButton* button = timed.get();
    // handedThumbnail is read when the routine runs, not when it is defined here, so each run
    // shows the thumbnail the timed button holds at that moment.
    slide->DefineRoutine(SharingNames::childActionRoutine, [flight, button] {
        return flight->SwapAndSlide(button->handedThumbnail);
    });
    preview->AddComponent<LevelThumbnailPreview>();
    presenter = preview->AddComponent<PreviewPresenter>();
    // Large in the middle of the screen, flying to the preview.
    icon->transformPtr()->SetLocalScale({3.0f, 3.0f, 1.0f});
    return preview;
}

// ---- the template panel's cards ----

void WireTemplatePanel(const Ref<GameObject>& templateButton) {
    // Needs the panel that EditorHud builds earlier. If the panel or one of the two cards is
    // missing, nothing is wired and the toolbar is still built.
    Ref<GameObject> panel = GameObject::FindWithTag(FoundationNames::templatePanelTag);
    if (!panel) {
        return;
    }
    // Entries 1 and 2 of the name table are the choosing and the cancelling card, the same names
    // under which EditorHud creates the children.
    auto choose = panel->transformPtr()->Find(W::templateChildNames[1]);
    auto cancel = panel->transformPtr()->Find(W::templateChildNames[2]);
    if (!choose || !cancel) {
        return;
    }
    GameObject& cancelObject = *cancel->gameObjectPtr();
    cancelObject.GetComponent<GUITexture>()->texture =
        artkit::Cached("ActionClose", [] { return ButtonSkins::Draw("Close", false); });
    // Made before the choice button, which keeps a reference to it.
    auto cancelButton = cancelObject.AddComponent<HudToggleButton>();
    GameObject& chooseObject = *choose->gameObjectPtr();
    chooseObject.GetComponent<GUITexture>()->texture =
        artkit::Cached("ActionTemplates", [] { return ButtonSkins::Draw("Templates", false); });
    auto choice = chooseObject.AddComponent<TemplateChoiceButton>();
    choice->templateButton = templateButton;
    choice->cancel = cancelButton;
}

// ---- the slot panel and the capture ----

Ref<GameObject> BuildSlotPanel(const Ref<GameObject>& root) {
    // The slot buttons are children of the panel, so they travel with it when it slides and their
    // positions and sizes are fractions of it.
    Ref<GameObject> panel = Button(root, "SlotPanel", W::slotButtonContainerTag);
    panel->GetComponent<GUITexture>()->texture = HudArt::Card();
    // Where SlideInPanel hides it (its targets keep depth 1).
    panel->transformPtr()->SetPosition({-0.5f, 0.933f, 1.0f});
    panel->AddComponent<SlideInPanel>();
    panel->AddComponent<SlotPanelNotice>();
    const float count = static_cast<float>(std::size(EditorActionButtons::slotPanelSlots));
    float index = 0.0f;
    for (int slot : EditorActionButtons::slotPanelSlots) {
        Ref<GameObject> button = Button(
            panel, SettingsKeys::SlotKey(slot, LevelNames::buttonNameSuffix), W::slotButtonTag);
        // Centres the buttons in seven equal columns: index 0 lands at -0.43, index 3 at 0 and
        // index 6 at 0.43. Each is 0.86 of a column wide, which leaves a gap between neighbours.
        button->transformPtr()->SetLocalPosition({-0.5f + (index + 0.5f) / count, 0.0f, 0.5f});
        button->transformPtr()->SetLocalScale({0.86f / count, 0.8f, 1.0f});
        auto slotButton = button->AddComponent<LevelSlotButton>();
        slotButton->slotNumber = slot;
        // They listen once play mode has switched them on.
        slotButton->SetEnabled(false);
        index += 1.0f;
    }
    return panel;
}

}  // namespace

// The order matters: the slot panel must exist before the play mode button and the capture that
// refer to it, and the covered list can only be copied once the whole action row is in the layout.
void EditorActionButtons::Build(const Ref<GameObject>& root, EditorHudLayout& layout) {
    Ref<PreviewPresenter> presenter;
    layout.previewButton = BuildPreview(root, presenter);
    layout.actionButtons.push_back(layout.previewButton);

    Ref<GameObject> snapshot = SkinnedButtonItem(root, "SnapshotButton", W::snapshotButtonTag);
    snapshot->AddComponent<SnapshotButton>();
    layout.actionButtons.push_back(snapshot);

    Ref<GameObject> templates = SkinnedButtonItem(root, "TemplateButton", W::templateButtonTag);
    templates->AddComponent<TemplateWorldLoader>();
    WireTemplatePanel(templates);
    layout.actionButtons.push_back(templates);

    Ref<GameObject> slotPanel = BuildSlotPanel(root);
    layout.slotPanel = slotPanel;
    Ref<GameObject> playMode = DrawnButton(root, "PlayModeButton", kPlayModeTag, "Slots");
    playMode->AddComponent<PlayModeSwitch>();
    // The tap component gets the panel it is to bring out; its list of covered buttons follows
    // below.
    playMode->AddComponent<PlayModeTap>()->slotPanel = slotPanel;
    layout.actionButtons.push_back(playMode);

    Ref<GameObject> onOff = SkinnedButtonItem(root, "OnOffButton", W::onOffButtonTag);
    onOff->AddComponent<OnOffButton>();
    layout.sideButtons.push_back(onOff);
    // The slot panel slides in over the save button and this row.
    auto tap = playMode->GetComponent<PlayModeTap>();
    // A copy of the row as it stands now: preview, snapshot, templates and play mode itself. The
    // on/off and zoom buttons go to the side list and so are not covered. An action button added
    // further down would be missing here.
    tap->covered = layout.actionButtons;
    // The save button belongs to EditorHud and is looked up by name among the root's children, so
    // it has to be created before this call. If it is not found, only the row is covered.
    if (auto save = root->transformPtr()->Find("SaveButton")) {
        tap->covered.push_back(Ref<GameObject>(save->gameObjectPtr()));
    }

    for (const bool in : {true, false}) {
        Ref<GameObject> zoom =
            DrawnButton(root, in ? "ZoomInButton" : "ZoomOutButton", in ? kZoomInTag : kZoomOutTag,
                        in ? "ZoomIn" : "ZoomOut");
        // The two buttons differ only in the sign of the step: negative zooms in, positive zooms
        // out, at equal speed.
        zoom->AddComponent<ZoomWhileHeld>()->step = in ? -0.005 : 0.005;
        layout.sideButtons.push_back(zoom);
    }

    Ref<GameObject> capture = GameObject::Create("ThumbnailCapture");
    capture->transformPtr()->SetParent(root->transform(), false);
    auto grab = capture->AddComponent<LevelThumbnailCapture>();
    grab->buttonContainer = slotPanel;
    // Closes the loop opened by BuildPreview: the presenter was made first, but the capture needs
    // the slot panel, so the link can only be set at the end.
    presenter->capture = grab;
}

}  // namespace blockbox
