#pragma once
// The skin of a toolbar button: a normal and a pressed texture chosen by the button's tag
// from one of two skin sets among the resources, and a short pressed look on demand. The
// button itself is the GUITexture on the same object.
//
// A tag in no row of the skin table keeps both textures. The preview-target tag is never
// skinned, and ShowPressed/ShowNormal leave its texture alone.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/coroutine/Coroutine.h"
#include "engine/render/Texture2D.h"

namespace blockbox {

// One row of the skin table: the resource names of a tag's textures, null where the
// texture stays as it is.
struct SkinRow {
    std::string tag;
    std::string normalName;   // empty: keep normalTexture
    std::string pressedName;  // empty: keep pressedTexture
};

class SkinnedButton : public engine::Behaviour {
public:
    // Seconds the pressed look lasts in Press.
    static constexpr float pressSeconds = 0.3f;

    // Loads the own tag's textures (skinPrefix + name) and shows the normal one. A name the
    // resources do not hold leaves a null texture.
    virtual void LoadSkin();
    virtual void UseSkinSetA();
    virtual void UseSkinSetB();
    // Pressed for pressSeconds, then normal.
    virtual engine::Coroutine Press();
    virtual void ShowPressed();
    virtual void ShowNormal();

    // The row of a tag, or null for a tag the table does not skin.
    static const SkinRow* FindRow(std::string_view tag);
    // Every row: 41 tags (the unskinned one among them, with no names).
    static const std::vector<SkinRow>& SkinTable();

    // ---- fields ----
    engine::Ref<engine::Texture2D> normalTexture;
    engine::Ref<engine::Texture2D> pressedTexture;
    // Resource path prefix of the chosen skin set.
    std::string skinPrefix;

private:
    bool Unskinned() const;
    void ShowTexture(const engine::Ref<engine::Texture2D>& texture);
};

}  // namespace blockbox
