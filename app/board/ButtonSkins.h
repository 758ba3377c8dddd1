#pragma once
// The toolbar's two skin sets, drawn in code and registered among the resources under
// the skin sets' prefixes: every texture the skin table names (each button's normal and
// pressed looks, the 28 piece-type pictures, the panel buttons). Set A is bright on white,
// set B light on deep blue.
#include <string>

#include "engine/core/Ref.h"
#include "engine/render/Texture2D.h"

namespace blockbox {

class ButtonSkins {
public:
    ButtonSkins() = delete;

    static constexpr int textureSize = 128;

    // The picture of a skin texture by its name (as the skin table gives it) in set A or B.
    static engine::Ref<engine::Texture2D> Draw(const std::string& name, bool setB);
    // Draws both sets (once) and registers every texture.
    static void RegisterAll();
};

}  // namespace blockbox
