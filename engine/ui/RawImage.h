#pragma once
// A texture (or a part of it, uvRect) in a rectangle.
#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RawImage : public Graphic {
public:
    Ref<Texture> texture;
    Rect uvRect = Rect(0, 0, 1, 1);

    Ref<Texture> mainTexture() const override;
    void PopulateMesh(UIMesh& mesh, const GraphicContext& context) override;
    // The texture's size in pixels (times the uv rect's share).
    void SetNativeSize() override;
};

}  // namespace engine
