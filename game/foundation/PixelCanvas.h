#pragma once
// A small painter for the game's procedural pictures (the guide's frames, speech bubbles,
// pop-up cards): anti-aliased shapes given by signed distances, composited over each
// other, in pixels with y up (the texture's row order). Pixel (x, y) covers the square
// from (x, y) to (x + 1, y + 1).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture2D.h"

namespace blockbox {

class PixelCanvas {
public:
    // Distance from a point to a shape's edge in pixels: negative inside.
    using SignedDistance = std::function<float(engine::Vector2)>;

    PixelCanvas(int width, int height, engine::Color background = engine::Color::clear());

    int width() const { return width_; }
    int height() const { return height_; }
    engine::Color GetPixel(int x, int y) const;

    // Paints `color` over the shape; the edge is blended over about one pixel. With
    // `softness` above 0 the edge fades out over that many pixels instead (shadows).
    void Fill(const SignedDistance& shape, const engine::Color& color, float softness = 0.0f);

    // Fill for a shape that lies inside `box` (pixels outside it are not looked at), for
    // pictures made of many small shapes.
    void FillWithin(const engine::Rect& box, const SignedDistance& shape,
                    const engine::Color& color, float softness = 0.0f);

    void FillCircle(engine::Vector2 centre, float radius, const engine::Color& color);
    // An ellipse turned by `degrees` (counter-clockwise).
    void FillEllipse(engine::Vector2 centre, engine::Vector2 radii, float degrees,
                     const engine::Color& color);
    void FillRoundedRect(const engine::Rect& rect, float cornerRadius, const engine::Color& color,
                         float softness = 0.0f);
    void FillTriangle(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c,
                      const engine::Color& color);
    // A band `thickness` wide along the circle, from `fromDegrees` to `toDegrees`
    // counter-clockwise (0 is +x), with round ends.
    void StrokeArc(engine::Vector2 centre, float radius, float thickness, float fromDegrees,
                   float toDegrees, const engine::Color& color);

    // Shapes as signed distances, for combining (min is the union).
    static float CircleDistance(engine::Vector2 p, engine::Vector2 centre, float radius);
    static float EllipseDistance(engine::Vector2 p, engine::Vector2 centre, engine::Vector2 radii,
                                 float degrees);
    static float RoundedRectDistance(engine::Vector2 p, const engine::Rect& rect, float radius);
    static float TriangleDistance(engine::Vector2 p, engine::Vector2 a, engine::Vector2 b,
                                  engine::Vector2 c);

    // An RGBA texture of the picture (no mipmaps, clamped, bilinear).
    engine::Ref<engine::Texture2D> ToTexture(const std::string& name) const;

private:
    int width_;
    int height_;
    std::vector<engine::Color> pixels_;
};

}  // namespace blockbox
