#pragma once
// Literal names of the figures: tags and log lines.

namespace blockbox {

class FigureNames {
public:
    FigureNames() = delete;

    // The object whose camera a launched figure flies through (the board camera).
    static constexpr const char* figureCameraTag = "BoardCamera";
    static constexpr const char* launchSpeedMessage = "LaunchedFigure: flying at ";
};

}  // namespace blockbox
