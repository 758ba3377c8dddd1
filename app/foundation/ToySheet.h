#pragma once
// The game's toy sprite sheet ("Sheets/Toys"): the tutorial hand tapping (hand1 to
// hand6) and the loading spinner (spinner1 to spinner8). Its frame data ships in
// assets/Sheets/Toys_frames.json; the atlas is painted at start-up from that data, each
// frame drawn at its untrimmed size and packed into its rectangle (trimmed, and turned a
// quarter turn clockwise where the data says so), so the data alone decides the layout.
#include <string>

namespace blockbox {

class ToySheet {
public:
    ToySheet() = delete;

    static constexpr const char* sheetName = "Sheets/Toys";
    static constexpr int handFrames = 6;
    static constexpr int spinnerFrames = 8;
    static constexpr const char* handPrefix = "hand";
    static constexpr const char* spinnerPrefix = "spinner";

    // Paints the atlas and registers it with its material ("Sheets/Toys_material")
    // unless that was done; false (logged) when the frame data is missing or broken.
    static bool Register();
};

}  // namespace blockbox
