#pragma once
// Literal names the board's behaviour uses beside the kind names of BoardNames: the tags
// and names of the editor scene's objects, the face names, the face marker, and the names
// of the parts that receive a kind's meshes and carry its animator.
#include "game/board/BoardNames.h"
#include "game/foundation/FoundationNames.h"
#include "game/foundation/WidgetNames.h"

namespace blockbox {

class BoardObjectNames {
public:
    BoardObjectNames() = delete;

    // ---- editor scene objects ----
    // The board: parent of every placed piece.
    static constexpr const char* boardTag = "Board";
    static constexpr const char* boardCameraTag = FoundationNames::boardCameraTag;
    // Carries the particle system a dropped piece plays.
    static constexpr const char* dropEffectTag = "DropEffect";
    // Carries UsageStats.
    static constexpr const char* usageStatsTag = "UsageStats";
    // The height marker the attacher raises when a piece goes above y 20.
    static constexpr const char* heightMarkerTag = "HeightMarker";
    // Carries the ScalePulse that follows the board camera's size.
    static constexpr const char* zoomScalerTag = "ZoomScaler";
    static constexpr const char* managerObjectName = FoundationNames::managerObjectName;
    // The object that carries the persistent controller (the level screens hold it under
    // the same text).
    static constexpr const char* persistentObjectName = "PersistentController";

    // ---- board camera controls (named buttons and axes of the input table) ----
    // One finger's drag zooms (vertically) and turns (sideways); the middle button pans.
    static constexpr const char* zoomButton = "BoardZoom";
    static constexpr const char* turnButton = "BoardTurn";
    static constexpr const char* panButton = "BoardPan";
    static constexpr const char* horizontalAxis = "BoardDragX";
    static constexpr const char* verticalAxis = "BoardDragY";
    // The zoom modes the panel manager chooses at start (the first is the standard one).
    static constexpr const char* zoomModeStandard = FoundationNames::zoomModeStandard;
    static constexpr const char* zoomModeZoomed = FoundationNames::zoomModeZoomed;
    static constexpr const char* zoomModeSprite = FoundationNames::zoomModeSprite;

    // ---- free placement ----
    // Parent of the free pieces; its text also names the free piece's part container.
    static constexpr const char* freePieceContainerTag = "FreePieces";
    static constexpr const char* freePartNameA = "PartA";
    static constexpr const char* freePartNameB = "PartB";
    // The screen-space cursor that flashes where a free piece is dropped.
    static constexpr const char* dropCursorTag = "DropCursor";
    // The persistent object's template holder (free-piece prefab and part meshes).
    static constexpr const char* templateHolderType = "TemplateHolder";

    // ---- piece-type buttons and palette ----
    // Parent of every piece-type button.
    static constexpr const char* typeButtonsTag = WidgetNames::typeButtonsTag;
    // Button 1's tag: shown pressed at start.
    static constexpr const char* defaultTypeButtonTag = "TypeB1";
    // Button 20's tag: the free piece.
    static constexpr const char* freePieceButtonTag = "TypeB20";
    // Five characters, then the button number.
    static constexpr const char* typeButtonTagPrefix = WidgetNames::typeButtonTagPrefix;
    // The highlight child of every type button.
    static constexpr const char* typeHighlightName = "Highlight";
    // The screen-space marker on the chosen swatch.
    static constexpr const char* paletteMarkerTag = "PaletteMarker";

    // ---- sharing objects the board tests ----
    // The replay button's object, which carries the build replay.
    static constexpr const char* replayTag = WidgetNames::replayButtonTag;
    // The object carrying the grown-up gate.
    static constexpr const char* gateObjectName = "SwipeGate";

    // ---- scenes in which pieces stay inert ----
    static constexpr const char* inertSceneNameA = WidgetNames::inertSceneNameA;
    static constexpr const char* inertSceneNameB = WidgetNames::inertSceneNameB;

    // ---- pieces leaving the board ----
    // A dropped piece is retagged with this (and put on the layer rays ignore) until it
    // is gone at the end of the frame.
    static constexpr const char* droppedPieceTag = "DroppedPiece";
    // BuildPiece starts and stops the board's return under this routine name.
    static constexpr const char* returnHomeRoutineName = WidgetNames::returnHomeRoutineName;

    // ---- faces ----
    // Faces 0 to 5 by their outward local direction: -z, +z, -x, +x, +y, -y.
    static constexpr const char* backFaceName = "Back";
    static constexpr const char* frontFaceName = "Front";
    static constexpr const char* leftFaceName = "Left";
    static constexpr const char* rightFaceName = "Right";
    static constexpr const char* topFaceName = "Top";
    static constexpr const char* bottomFaceName = "Bottom";
    // The marker a face touch shows; markers of both kinds carry the face-marker tag.
    static constexpr const char* faceMarkerName = "FaceMarker";
    static constexpr const char* faceMarkerTag = "FaceMarker";

    // ---- parts of a piece prefab ----
    // Deactivated when a piece is placed (it only shows in the type buttons' previews).
    static constexpr const char* hiddenPartName = "Hidden";
    // The child that holds a kind's mesh parts, colour parts and (for some kinds) its
    // animator; kinds with one mesh on a child use it as that child.
    static constexpr const char* partGroupName = BoardNames::colourChildName;
    // Mesh part i (from 1) inside partGroupName is partNamePrefix followed by i; kind 14's
    // first part bears the kind's own name instead.
    static constexpr const char* partNamePrefix = "Part";
    // Kinds 19 and 30: the child that carries their animator.
    static constexpr const char* animatedChildName = "Animated";
};

}  // namespace blockbox
