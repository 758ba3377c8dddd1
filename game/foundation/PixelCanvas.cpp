/*
 * Paints smooth-edged shapes into an array of colours and copies the result into a texture. Each
 * shape method wraps a distance function, negative inside the shape and positive outside, and
 * hands it to Fill, which runs FillWithin over the whole canvas. There the distance at each pixel
 * becomes a coverage, and the colour is blended over what is already stored, so the order of calls
 * decides what ends up on top. ToTexture leaves the canvas unchanged, so drawing can go on
 * afterwards.
 */
#include "game/foundation/PixelCanvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/math/Color32.h"

using engine::Color;
using engine::Vector2;

namespace blockbox {

namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

float Length(Vector2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

// Distance from p to the segment ab.
float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab(b.x - a.x, b.y - a.y);
    const Vector2 ap(p.x - a.x, p.y - a.y);
    const float lengthSquared = ab.x * ab.x + ab.y * ab.y;
    // t is the nearest point's position along the segment, held to 0..1 so that points past an end
    // measure to that end. A segment of zero length falls back to the distance from a.
    const float t = lengthSquared > 0.0f
                        ? std::clamp((ap.x * ab.x + ap.y * ab.y) / lengthSquared, 0.0f, 1.0f)
                        : 0.0f;
    return Length(Vector2(ap.x - ab.x * t, ap.y - ab.y * t));
}

// `top` over `bottom`, straight alpha.
Color Over(const Color& top, float coverage, const Color& bottom) {
    const float a = top.a * coverage;
    const float outA = a + bottom.a * (1.0f - a);
    // Nothing visible remains, and the division in mix below would be by zero.
    if (outA <= 0.0f) {
        return Color::clear();
    }
    // Dividing by outA keeps the colour unweighted by alpha. Opaque white at coverage 0.5 over
    // opaque black gives grey 0.5 with alpha 1; over a clear pixel it gives pure white with alpha
    // 0.5, with no dark fringe.
    auto mix = [&](float t, float b) { return (t * a + b * bottom.a * (1.0f - a)) / outA; };
    return Color(mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), outA);
}

}  // namespace

// Sizes below 1 become 1, so there is at least one pixel and the clamps in GetPixel have a valid
// range.
PixelCanvas::PixelCanvas(int width, int height, Color background)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(static_cast<std::size_t>(width_) * height_, background) {}

Color PixelCanvas::GetPixel(int x, int y) const {
    // Coordinates outside the canvas read the nearest edge pixel.
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void PixelCanvas::Fill(const SignedDistance& shape, const Color& color, float softness) {
    FillWithin(engine::Rect(0.0f, 0.0f, static_cast<float>(width_), static_cast<float>(height_)),
               shape, color, softness);
}

void PixelCanvas::FillWithin(const engine::Rect& box, const SignedDistance& shape,
                             const Color& color, float softness) {
    // The edge blend reaches max(softness, 1) beyond the shape.
    const float reach = std::max(softness, 1.0f);
    // The box is widened by the reach and cut to the canvas, so a shape partly or wholly outside
    // it never indexes out of the array.
    const int x0 = std::clamp(static_cast<int>(std::floor(box.x - reach)), 0, width_);
    const int y0 = std::clamp(static_cast<int>(std::floor(box.y - reach)), 0, height_);
    const int x1 = std::clamp(static_cast<int>(std::ceil(box.x + box.width + reach)), 0, width_);
    const int y1 = std::clamp(static_cast<int>(std::ceil(box.y + box.height + reach)), 0, height_);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // Sampled at the pixel's centre, hence the half.
            const float d = shape(Vector2(x + 0.5f, y + 0.5f));
            // The blend is centred on the outline and is reach pixels wide. With reach 1, d = -0.5
            // gives full coverage, d = 0 gives half and d = 0.5 gives none.
            const float coverage = std::clamp(0.5f - d / reach, 0.0f, 1.0f);
            if (coverage <= 0.0f) {
                continue;
            }
            Color& pixel = pixels_[static_cast<std::size_t>(y) * width_ + x];
            pixel = Over(color, coverage, pixel);
        }
    }
}

void PixelCanvas::FillCircle(Vector2 centre, float radius, const Color& color) {
    Fill([=](Vector2 p) { return CircleDistance(p, centre, radius); }, color);
}

void PixelCanvas::FillEllipse(Vector2 centre, Vector2 radii, float degrees, const Color& color) {
    Fill([=](Vector2 p) { return EllipseDistance(p, centre, radii, degrees); }, color);
}

void PixelCanvas::FillRoundedRect(const engine::Rect& rect, float cornerRadius, const Color& color,
                                  float softness) {
    Fill([=](Vector2 p) { return RoundedRectDistance(p, rect, cornerRadius); }, color, softness);
}

void PixelCanvas::FillTriangle(Vector2 a, Vector2 b, Vector2 c, const Color& color) {
    Fill([=](Vector2 p) { return TriangleDistance(p, a, b, c); }, color);
}

void PixelCanvas::StrokeArc(Vector2 centre, float radius, float thickness, float fromDegrees,
                            float toDegrees, const Color& color) {
    const float from = fromDegrees * kDegrees;
    // Adding 720 lets an arc run through zero: from 350 to 10 degrees is 380, which wraps to a
    // span of 20.
    const float span = std::fmod(toDegrees - fromDegrees + 720.0f, 360.0f) * kDegrees;
    const Vector2 start(centre.x + radius * std::cos(from), centre.y + radius * std::sin(from));
    const Vector2 end(centre.x + radius * std::cos(from + span),
                      centre.y + radius * std::sin(from + span));
    const float half = thickness * 0.5f;
    Fill(
        [=](Vector2 p) {
            float angle = std::atan2(p.y - centre.y, p.x - centre.x) - from;
            // atan2 can return a negative angle and fmod keeps the sign, so two full turns are
            // added first to bring the angle from the arc's start into 0 to 2 pi.
            angle = std::fmod(angle + 4.0f * std::numbers::pi_v<float>,
                              2.0f * std::numbers::pi_v<float>);
            if (angle <= span) {
                return std::abs(Length(Vector2(p.x - centre.x, p.y - centre.y)) - radius) - half;
            }
            // Outside the span the nearer end point counts, which gives the stroke round ends.
            return std::min(Length(Vector2(p.x - start.x, p.y - start.y)),
                            Length(Vector2(p.x - end.x, p.y - end.y))) -
                   half;
        },
        color);
}

float PixelCanvas::CircleDistance(Vector2 p, Vector2 centre, float radius) {
    return Length(Vector2(p.x - centre.x, p.y - centre.y)) - radius;
}

float PixelCanvas::EllipseDistance(Vector2 p, Vector2 centre, Vector2 radii, float degrees) {
    // Into the ellipse's frame, then the usual first-order distance estimate.
    const float c = std::cos(-degrees * kDegrees);
    const float s = std::sin(-degrees * kDegrees);
    const float dx = p.x - centre.x;
    const float dy = p.y - centre.y;
    const Vector2 local(dx * c - dy * s, dx * s + dy * c);
    // Keeps the divisions below finite when a radius is zero or negative.
    const float rx = std::max(radii.x, 0.01f);
    const float ry = std::max(radii.y, 0.01f);
    const float k0 = Length(Vector2(local.x / rx, local.y / ry));
    const float k1 = Length(Vector2(local.x / (rx * rx), local.y / (ry * ry)));
    // k1 is zero at the centre, where the estimate would divide by zero; the smaller radius is the
    // true depth there.
    if (k1 <= 0.0f) {
        return -std::min(rx, ry);
    }
    // For a circle this is exact: k0 is dist / r and k1 is dist / r², so the result is dist - r.
    return k0 * (k0 - 1.0f) / k1;
}

float PixelCanvas::RoundedRectDistance(Vector2 p, const engine::Rect& rect, float radius) {
    const float halfW = rect.width * 0.5f;
    const float halfH = rect.height * 0.5f;
    // A radius above half the shorter side would make the inner box negative, so it is capped
    // there.
    radius = std::clamp(radius, 0.0f, std::min(halfW, halfH));
    const float qx = std::abs(p.x - (rect.x + halfW)) - (halfW - radius);
    const float qy = std::abs(p.y - (rect.y + halfH)) - (halfH - radius);
    const float outside = Length(Vector2(std::max(qx, 0.0f), std::max(qy, 0.0f)));
    // Measures to the box shrunk by the radius, then takes the radius off. For a 10 by 6 rect at
    // the origin with radius 2, the point (12, 3) has qx = 4 and qy = -1, giving 4 + 0 - 2 = 2.
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float PixelCanvas::TriangleDistance(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    const float d =
        std::min({SegmentDistance(p, a, b), SegmentDistance(p, b, c), SegmentDistance(p, c, a)});
    const float s1 = Cross(Vector2(b.x - a.x, b.y - a.y), Vector2(p.x - a.x, p.y - a.y));
    const float s2 = Cross(Vector2(c.x - b.x, c.y - b.y), Vector2(p.x - b.x, p.y - b.y));
    const float s3 = Cross(Vector2(a.x - c.x, a.y - c.y), Vector2(p.x - c.x, p.y - c.y));
    // Accepting all signs alike in either direction lets the corners come in either winding order;
    // a point on an edge counts as inside.
    const bool inside = (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
    return inside ? -d : d;
}

engine::Ref<engine::Texture2D> PixelCanvas::ToTexture(const std::string& name) const {
    auto texture =
        engine::New<engine::Texture2D>(width_, height_, engine::TextureFormat::RGBA32, false);
    texture->name = name;
    texture->wrapMode = engine::TextureWrapMode::Clamp;
    std::vector<engine::Color32> pixels(pixels_.size());
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        // Copied index for index, so row 0 of the canvas comes first in the texture's data.
        pixels[i] = static_cast<engine::Color32>(pixels_[i]);
    }
    texture->SetPixels32(std::move(pixels));
    texture->Apply();
    return texture;
}

}  // namespace blockbox
