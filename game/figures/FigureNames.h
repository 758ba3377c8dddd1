#pragma once
// Literal names of the figures, the weather and the walk rig: tags, object names, input
// names and log lines.
#include "game/foundation/FoundationNames.h"

namespace blockbox {

class FigureNames {
public:
    FigureNames() = delete;

    // The object whose camera a launched figure flies through (the board camera).
    static constexpr const char* figureCameraTag = FoundationNames::boardCameraTag;
    static constexpr const char* launchSpeedMessage = "LaunchedFigure: flying at ";

    // ---- walking figures ----
    // The object whose particle system bursts where a figure vanishes.
    static constexpr const char* effectHolderTag = "FigureBurst";
    static constexpr const char* tooSmallFaceMessage =
        "Figure: the top face is too small to stand on";
    static constexpr const char* blockedByMessage = "Figure: head room taken by ";
    static constexpr const char* blockedMessage = "Figure: no head room there";
    static constexpr const char* vanishMessage = "Figure: vanished with its piece";
    static constexpr const char* removedMessage = "Figure: the piece it hopped to was removed";
    static constexpr const char* rampLevelMessage = "Collector: the ramp end is not at its feet";
    static constexpr const char* rampEntryMessage = "Collector: ramp entry height ";
    static constexpr const char* supportFoundMessage = "Collector: standing on ";
    static constexpr const char* collectVanishMessage = "Collector: gone from the hunt";

    // ---- small movers ----
    static constexpr const char* markerName = "Marker";
    static constexpr const char* wanderAreaTag = "WanderArea";
    static constexpr const char* wandererBlockedMessage = "Wanderer: the way is blocked";
    static constexpr const char* wandererArrivedMessage = "Wanderer: arrived, choosing a new goal";

    // ---- input ----
    static constexpr const char* horizontalInputName = "Horizontal";
    static constexpr const char* verticalInputName = "Vertical";
    static constexpr const char* lookXInputName = "Mouse X";
    static constexpr const char* lookYInputName = "Mouse Y";
    static constexpr const char* jumpInputName = "Jump";
    static constexpr const char* duplicateAxisPrefix = "InputRegistry: an axis named ";
    static constexpr const char* duplicateButtonPrefix = "InputRegistry: a button named ";
    static constexpr const char* duplicateSuffix = " is registered already; the first one stays";
    static constexpr const char* hardwareSetterMessage =
        "The hardware input source reads the devices; its values cannot be set";
};

}  // namespace blockbox
