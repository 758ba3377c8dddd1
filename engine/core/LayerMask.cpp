/*
 * Maps layer numbers 0 to 31 to names and builds bit masks from names. All functions share one
 * table, which SetLayerName changes, so names must be set before they are looked up.
 */
#include "engine/core/LayerMask.h"

#include <array>

namespace engine {
namespace {
// Entries not listed start empty, meaning unnamed.
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = {"Default", "TransparentFX", "Ignore Raycast",
                                                "",        "Water",         "UI"};
    return names;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    auto& names = Names();
    for (int i = 0; i < 32; ++i) {
        // Without the empty test, an empty name would match the first unnamed layer, 3.
        if (!names[i].empty() && names[i] == name) {
            return i;
        }
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    return layer >= 0 && layer < 32 ? Names()[layer] : "";
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        // Unknown names add nothing. "Default" and "Water" give 1 + 16 = 17.
        if (layer >= 0) {
            mask |= 1 << layer;
        }
    }
    return mask;
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer >= 0 && layer < 32) {
        Names()[layer] = std::move(name);
    }
}

}  // namespace engine
