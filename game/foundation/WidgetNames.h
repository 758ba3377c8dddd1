#pragma once
// Literal names of the foundation's small components: the toolbar buttons' tags and skin
// sets, the movement helpers' routine and child names, the scenes in which placed pieces
// stay inert, and the names of the states and parameters of the figures' animator
// controller (one controller serves AnimatorDriver and AnimatorPlayback).
#include "game/foundation/FoundationNames.h"

namespace blockbox {

class WidgetNames {
public:
    WidgetNames() = delete;

    // ---- scenes in which pieces are shown but not set up for building ----
    static constexpr const char* inertSceneNameA = "LevelBrowser";
    static constexpr const char* inertSceneNameB = "Gallery";

    // ---- toolbar button tags (SkinnedButton looks its skin up by them) ----
    static constexpr const char* hudButtonATag = FoundationNames::firstHudTag;
    static constexpr const char* hudButtonBTag = FoundationNames::secondHudTag;
    static constexpr const char* saveButtonTag = "SaveButton";
    static constexpr const char* snapshotButtonTag = "SnapshotButton";
    static constexpr const char* onOffButtonTag = "OnOffButton";
    static constexpr const char* replayButtonTag = "ReplayButton";
    static constexpr const char* recordButtonTag = "RecordButton";
    // Piece-type button n (1 to 28) is tagged typeButtonTagPrefix followed by n.
    static constexpr const char* typeButtonTagPrefix = "TypeB";
    static constexpr const char* paletteButtonTag = "PaletteButton";
    static constexpr const char* templateButtonTag = "TemplateButton";
    static constexpr const char* panelButtonTag = "PanelButton";
    static constexpr const char* slotButtonTag = "SlotButton";
    // Keeps its normal texture; only its pressed look is skinned.
    static constexpr const char* skinButtonTag = "SkinButton";
    // Shows the current slot's thumbnail: never skinned, never pressed.
    static constexpr const char* previewTargetTag = "PreviewTarget";

    // ---- skin sets: resource folders of the button textures ----
    static constexpr const char* skinSetAPrefix = "ButtonSkins/A/";
    static constexpr const char* skinSetBPrefix = "ButtonSkins/B/";
    // A pressed texture is named like its normal one followed by this.
    static constexpr const char* pressedSuffix = "Down";
    // Type button n's single texture is typeSkinPrefix followed by n.
    static constexpr const char* typeSkinPrefix = "Type";

    // ---- movement helpers ----
    // MoveToTarget's return routine, started and stopped by this name.
    static constexpr const char* returnHomeRoutineName = "ReturnHome";
    // FlyToAndScale's marker: the child, by path, whose renderer is hidden once the flying
    // object rises above y 0.
    static constexpr const char* flyMarkerPath = "Marker";
    // The start piece's name, which is the piece tag's text (the board checks that they
    // agree); AtlasUvCell maps its object into column 0, row 2.
    static constexpr const char* startPieceName = "Block";
    // The guided round: the board's piece tag (BoardNames::pieceTag holds the same text)
    // and the type of the component on every piece that the round switches off meanwhile.
    static constexpr const char* roundPieceTag = startPieceName;
    static constexpr const char* roundPausedComponentType = "PieceFacePicker";
    // The camera that SnapshotCamera points at the active render texture.
    static constexpr const char* snapshotCameraTag = "SnapshotCamera";

    // ---- the panel manager's HUD ----
    static constexpr const char* secondaryPanelTag = "SecondaryPanel";
    static constexpr const char* highlightTag = "TutorialHighlight";
    static constexpr const char* hudButtonCTag = "HudButtonC";
    static constexpr const char* hudButtonDTag = "HudButtonD";
    static constexpr const char* hudButtonETag = "HudButtonE";
    static constexpr const char* hudButtonFTag = "HudButtonF";
    static constexpr const char* hudButtonGTag = "HudButtonG";
    static constexpr const char* hudButtonHTag = "HudButtonH";
    static constexpr const char* paletteLockedTag = "PaletteLocked";
    static constexpr const char* slotButtonContainerTag = "SlotButtons";
    static constexpr const char* typeButtonsTag = "TypeButtons";
    // Type buttons of this tag are drawn larger.
    static constexpr const char* largeTypeButtonTag = "TypeLarge";
    // The sprite layout of the type buttons: the HUD camera's object name, and the first
    // letters of the buttons' names that put them on the left or the right of the screen
    // (the tenth character is the button's place from that side).
    static constexpr const char* hudCameraName = "HudCamera";
    static constexpr char leftSideLetter = 'L';
    static constexpr char rightSideLetter = 'R';
    static constexpr const char* panelItemTags[4] = {"PanelItemA", "PanelItemB", "PanelItemC",
                                                     "PanelItemD"};
    // The HUD objects the scale passes and the skin reset walk, by tag (the 11th stays
    // out of them).
    static constexpr const char* hudObjectTags[32] = {
        "SnapshotButton",  "OnOffButton",    "RecordButton",   "PaletteButton", "TemplateButton",
        "PanelButton",     "SlotButton",     "PresetButton0",  "PresetButton1", "PresetButton2",
        "PresetDisplay",   "PresetButton3",  "PresetButton4",  "PresetButton5", "ZoomInButton",
        "ZoomOutButton",   "ScatterButton",  "PlayModeButton", "GalleryButton", "HelpButton",
        "MailButton",      "LinkButton",     "BannerButton",   "MusicButton",   "SoundButton",
        "WalkButton",      "FigureButton",   "WeatherButton",  "StampButton",   "ExportButton",
        "ShareModeButton", "LeaveViewButton"};
    // ResetHudSkins leaves these tags' skins as they are.
    static constexpr const char* unskinnedHudTags[10] = {
        hudButtonFTag,   hudButtonGTag,   paletteLockedTag, hudButtonHTag,   "PresetDisplay",
        "PresetButton0", "PresetButton1", "PresetButton2",  "PresetButton3", "PresetButton4"};
    // The template panel's three children.
    static constexpr const char* templateChildNames[3] = {"TemplateBack", "TemplateLeft",
                                                          "TemplateRight"};

    // ---- sliding panels, pop-ups and screen-fitted widgets ----
    // The HUD object told when a sliding panel has gone, and the one an icon's flight
    // ends at.
    static constexpr const char* panelNotifyTag = FoundationNames::secondHudTag;
    static constexpr const char* iconNotifyTag = "IconNotify";
    // The object whose busy behaviour stops when a slide-in panel starts moving.
    static constexpr const char* slidePanelTag = "SlidePanelBusy";
    static constexpr const char* floatingLabelName = "FloatingLabel";
    static constexpr const char* popupShowTrigger = "Show";
    static constexpr const char* popupHideTrigger = "Hide";
    // The aspect scaler's five single buttons and its group.
    static constexpr const char* aspectButtonTags[5] = {"AspectA", "AspectB", "AspectC", "AspectD",
                                                        "AspectE"};
    static constexpr const char* aspectGroupTag = "AspectGroup";
    static constexpr const char* fourPanelTags[4] = {"PanelOne", "PanelTwo", "PanelThree",
                                                     "PanelFour"};

    // ---- the figures' animator controller ----
    // Type name handed to the component-by-name lookup.
    static constexpr const char* animatorTypeName = "Animator";
    // Animation A (logical state 0), B (logical state 2), C (logical state 1), the entry.
    static constexpr const char* animStateA = "A";
    static constexpr const char* animStateB = "B";
    static constexpr const char* animStateC = "C";
    static constexpr const char* animStateEntry = "Entry";
    // Bool parameters: leave the entry, and the six transitions between A, B and C.
    static constexpr const char* animLeaveEntry = "LeaveEntry";
    static constexpr const char* animAToC = "AToC";
    static constexpr const char* animCToA = "CToA";
    static constexpr const char* animAToB = "AToB";
    static constexpr const char* animBToA = "BToA";
    static constexpr const char* animCToB = "CToB";
    static constexpr const char* animBToC = "BToC";
};

}  // namespace blockbox
