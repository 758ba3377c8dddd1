#pragma once
// The JSON both savers write of a creation: an info object (the player's details, the
// height marker, the zoom limit and the board camera's size, and for a share the screen's
// orientation) and a pieces object that holds one piece text per piece under its number
// ("1", "2", ... in writing order). Member order means nothing to readers.
#include <optional>
#include <string>
#include <vector>

namespace blockbox {

struct CreationInfo {
    std::string userId;
    std::string userInfoA;
    std::string userInfoB;
    std::string userInfoC;
    float markerHeight = 0.0f;
    float controllerValue = 0.0f;
    float cameraSize = 0.0f;
    // Set for a share: the landscape or portrait literal.
    std::optional<std::string> orientation;
};

class CreationJson {
public:
    CreationJson() = delete;

    // The details from the settings and the editor scene (marker, editor state, board
    // camera); what is missing reads as empty or 0.
    static CreationInfo CaptureInfo();
    static std::string Build(const CreationInfo& info, const std::vector<std::string>& pieces);
};

}  // namespace blockbox
