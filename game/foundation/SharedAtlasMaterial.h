#pragma once
// The one material the game's frame sprites share: the toy sheet's, loaded on first use
// and loaded again whenever it was destroyed.
#include "engine/render/Material.h"

namespace blockbox {

class SharedAtlasMaterial {
public:
    SharedAtlasMaterial() = delete;

    static constexpr const char* materialPath = "Sheets/Toys_material";

    // The stored material, or null while the resource is not there.
    static engine::Ref<engine::Material> Material();
};

}  // namespace blockbox
