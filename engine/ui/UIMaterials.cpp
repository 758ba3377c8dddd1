/*
 * Creates the UI's shared materials on first use and hands out the same ones afterwards, with one
 * copy of the text material for each font.
 */
#include "engine/ui/UIMaterials.h"

#include <unordered_map>

#include "engine/render/Shader.h"

namespace engine {

Ref<Material> UIMaterials::Default() {
    static Ref<Material> material = [] {
        auto created = New<Material>(Shader::Find("UI/Default"));
        created->name = "UI Default";
        return created;
    }();
    return material;
}

Ref<Material> UIMaterials::Text() {
    static Ref<Material> material = [] {
        auto created = New<Material>(Shader::Find("UI/Text"));
        created->name = "UI Text";
        return created;
    }();
    return material;
}

Ref<Material> UIMaterials::TextFor(const Ref<Font>& font) {
    if (!font) {
        return Text();
    }
    struct Entry {
        Ref<Font> font;
        Ref<Material> material;
    };
    static std::unordered_map<const Font*, Entry> byFont;
    // Entries whose font is gone are dropped before the lookup, so a new font at a reused address
    // does not inherit an old material.
    std::erase_if(byFont, [](const auto& item) { return !item.second.font; });
    Entry& entry = byFont[font.get()];
    if (!entry.material || entry.font.get() != font.get()) {
        entry.font = font;
        entry.material = New<Material>(*Text());
        entry.material->name = font->name + " Text";
    }
    // Set on each call, so the material follows the font's current texture.
    entry.material->SetMainTexture(font->texture());
    return entry.material;
}

}  // namespace engine
