#pragma once
// A sprite in a rectangle: stretched, nine-sliced by the sprite's border, tiled, or
// filled part way (a bar or a clock hand sweep). Without a sprite it is a plain colour.
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // fillOrigin values per method.
    enum OriginHorizontal { Left = 0, Right = 1 };
    enum OriginVertical { Bottom = 0, Top = 1 };
    enum Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
    enum Origin180 { Bottom180 = 0, Left180 = 1, Top180 = 2, Right180 = 3 };
    enum Origin360 { Bottom360 = 0, Right360 = 1, Top360 = 2, Left360 = 3 };

    Ref<Sprite> sprite;
    Type type = Type::Simple;
    // Simple and filled images keep the sprite's shape inside the rect.
    bool preserveAspect = false;
    // Sliced: draw the middle part.
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    int fillOrigin = 0;
    // Scales sliced borders and tiles: more means smaller.
    float pixelsPerUnitMultiplier = 1.0f;
    // Pointer hits need at least this alpha at the point (0: the whole rect hits).
    float alphaHitTestMinimumThreshold = 0.0f;

    Ref<Texture> mainTexture() const override;
    void PopulateMesh(UIMesh& mesh, const GraphicContext& context) override;
    bool Raycast(const Vector2& localPoint) const override;
    // The sprite's size in pixels.
    void SetNativeSize() override;

private:
    float SpritePixelsPerUnit() const;
    Rect DrawingRect() const;
    void AddSimple(UIMesh& mesh, const Rect& area, const Rect& uv, const Color32& color) const;
    void AddSliced(UIMesh& mesh, const Rect& area, const Color32& color) const;
    void AddTiled(UIMesh& mesh, const Rect& area, const Color32& color) const;
    void AddFilled(UIMesh& mesh, const Rect& area, const Color32& color) const;
};

}  // namespace engine
