#pragma once
// A texture on the screen, legacy style. Its rect: the transform's position (viewport
// fractions) plus the pixel inset, grown by the transform's scale as a fraction of the
// screen size (centred on the position). The colour is applied doubled: the default mid
// grey at half alpha shows the texture unchanged.
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/GUIElement.h"

namespace engine {

class GUITexture : public GUIElement {
public:
    Ref<Texture> texture;
    Color color = Color(0.5f, 0.5f, 0.5f, 0.5f);
    Rect pixelInset;
    // Null: the built-in UI material.
    Ref<Material> material;

    Rect GetScreenRect(const Ref<Camera>& camera = nullptr) const override;
    void Draw() override;
};

}  // namespace engine
