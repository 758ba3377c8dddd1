#pragma once
// The shared materials UI draws with when a graphic names none.
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/ui/Font.h"

namespace engine {

class UIMaterials {
public:
    // "UI/Default": texture x vertex colour.
    static Ref<Material> Default();
    // "UI/Text": vertex colour with alpha from a glyph atlas.
    static Ref<Material> Text();
    // A text material sampling this font's atlas (one per font, kept while it lives).
    static Ref<Material> TextFor(const Ref<Font>& font);
};

}  // namespace engine
