#pragma once
// What the authored atlas frame sprites share: the toy sheet, its frame names and the
// shared material on the object's renderer.
#include <array>
#include <string>

#include "engine/core/GameObject.h"

namespace blockbox {

class AtlasFrameAuthoring {
public:
    AtlasFrameAuthoring() = delete;

    static constexpr const char* demoSheetName = "Sheets/Toys";
    static constexpr std::array<const char*, 6> sixFrames = {"hand1", "hand2", "hand3",
                                                             "hand4", "hand5", "hand6"};
    static constexpr std::array<const char*, 10> tenFrames = {
        "hand1", "hand2", "hand3", "hand4", "hand5", "hand6", "hand5", "hand4", "hand3", "hand2"};

    // Gives the object's renderer the shared atlas material unless it has it.
    static void UseSharedMaterial(engine::GameObject& object);
};

}  // namespace blockbox
