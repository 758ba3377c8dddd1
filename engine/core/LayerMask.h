#pragma once
// Layer names and masks. Layer 2 ("Ignore Raycast") is left out of ray casts.
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
    int value = ~0;

    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycast);

    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    static int GetMask(std::initializer_list<std::string_view> names);
    // The game names its own layers at start-up.
    static void SetLayerName(int layer, std::string name);
};

}  // namespace engine
