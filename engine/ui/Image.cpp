/*
 * Turns a sprite, or a plain colour, into quads or a triangle fan according to the image type.
 * PopulateMesh gives simple and filled images the aspect-fitted DrawingRect, while sliced and
 * tiled ones get the full rect. SpritePixelsPerUnit converts sprite pixels to rect units for
 * borders, tiles and the native size. Radial fills go through AddSector, which shares MapUV with
 * the alpha test in Raycast.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Carries a point's relative place in the area over to the uv rect. With x 10 and width 40, point
// 20 lies at 0.25, which in a uv range from 0.5 of width 0.2 gives 0.55. An axis of zero size
// yields the low uv edge, and points outside are not clamped.
Vector2 MapUV(const Rect& area, const Rect& uv, const Vector2& point) {
    float tx = area.width != 0.0f ? (point.x - area.x) / area.width : 0.0f;
    float ty = area.height != 0.0f ? (point.y - area.y) / area.height : 0.0f;
    return {uv.x + tx * uv.width, uv.y + ty * uv.height};
}

// Where a ray from `centre` at `degrees` leaves the rect.
Vector2 ExitPoint(const Rect& area, const Vector2& centre, float degrees) {
    float radians = degrees * Mathf::Deg2Rad;
    Vector2 direction(std::cos(radians), std::sin(radians));
    // The ray leaves at the nearest of the edges it heads for. In a 4 x 2 rect at 45 degrees from
    // the middle, the side is 2.83 away and the top 1.41, so it exits through the top.
    float t = Mathf::Infinity;
    if (direction.x > 1e-6f) {
        t = std::min(t, (area.xMax() - centre.x) / direction.x);
    } else if (direction.x < -1e-6f) {
        t = std::min(t, (area.xMin() - centre.x) / direction.x);
    }
    // The small threshold matters when the centre lies on an edge. At 180 degrees the computed
    // sine is tiny but may not be zero, and dividing by it from the bottom edge could give t 0 and
    // collapse the ray.
    if (direction.y > 1e-6f) {
        t = std::min(t, (area.yMax() - centre.y) / direction.y);
    } else if (direction.y < -1e-6f) {
        t = std::min(t, (area.yMin() - centre.y) / direction.y);
    }
    // A centre beyond an edge gives a negative distance; the point then falls back to the centre.
    if (!std::isfinite(t) || t < 0.0f) {
        t = 0.0f;
    }
    return centre + direction * t;
}

// The part of the rect swept from `start` by `sweep` degrees (negative: clockwise)
// around `centre`, as a fan.
void AddSector(UIMesh& mesh, const Rect& area, const Rect& uv, const Vector2& centre, float start,
               float sweep, const Color32& color) {
    if (std::fabs(sweep) < 1e-3f) {
        return;
    }
    const float span = std::fabs(sweep);
    const float sign = sweep < 0.0f ? -1.0f : 1.0f;
    struct Point {
        // Degrees turned from the start in the direction of the sweep, so it is positive for
        // clockwise sweeps too.
        float along;
        Vector2 position;
    };
    std::vector<Point> points;
    points.push_back({0.0f, ExitPoint(area, centre, start)});
    const Vector2 corners[4] = {{area.xMin(), area.yMin()},
                                {area.xMin(), area.yMax()},
                                {area.xMax(), area.yMax()},
                                {area.xMax(), area.yMin()}};
    for (const Vector2& corner : corners) {
        Vector2 offset = corner - centre;
        // A quarter fill turns around a corner of the rect, and that corner has no direction from
        // itself.
        if (offset.sqrMagnitude() < 1e-8f) {
            continue;
        }
        float angle = std::atan2(offset.y, offset.x) * Mathf::Rad2Deg;
        // Clockwise from 180, a corner at 135 degrees gives (135 - 180) * -1 = 45. Adding 720
        // keeps the argument positive for the start angles used here, since fmod keeps the sign of
        // a negative one.
        float along = std::fmod((angle - start) * sign + 720.0f, 360.0f);
        // Corners on the first or last ray are already covered by the exit points; adding them
        // again would make empty triangles.
        if (along > 1e-3f && along < span - 1e-3f) {
            points.push_back({along, corner});
        }
    }
    points.push_back({span, ExitPoint(area, centre, start + sweep)});
    // The first and last points are the sweep's ends and stay put; the corners between them were
    // found in array order and need sorting by angle for the fan to run one way round.
    std::sort(points.begin() + 1, points.end() - 1,
              [](const Point& a, const Point& b) { return a.along < b.along; });
    // The triangles share this vertex. A sector with one corner inside has three rim points and so
    // two triangles.
    int hub = mesh.AddVertex({centre.x, centre.y, 0.0f}, color, MapUV(area, uv, centre));
    int previous = -1;
    for (const Point& point : points) {
        int index = mesh.AddVertex({point.position.x, point.position.y, 0.0f}, color,
                                   MapUV(area, uv, point.position));
        if (previous >= 0) {
            mesh.AddTriangle(hub, previous, index);
        }
        previous = index;
    }
}

}  // namespace

// The sprite's texture goes before the material's own, which is used just when there is no sprite
// texture.
Ref<Texture> Image::mainTexture() const {
    if (sprite && sprite->texture()) {
        return sprite->texture();
    }
    return Graphic::mainTexture();
}

// Sprite pixels per rect unit. A sprite of 200 pixels per unit on a canvas with reference 100
// gives 2, so 64 pixels cover 32 units. A multiplier of zero or less counts as 1.
float Image::SpritePixelsPerUnit() const {
    float spritePixels = sprite ? sprite->pixelsPerUnit() : 100.0f;
    float reference = 100.0f;
    if (Canvas* owner = canvas()) {
        reference = owner->referencePixelsPerUnit;
    }
    float multiplier = pixelsPerUnitMultiplier > 0.0f ? pixelsPerUnitMultiplier : 1.0f;
    return spritePixels / reference * multiplier;
}

Rect Image::DrawingRect() const {
    RectTransform* rect = rectTransform();
    Rect area = rect ? rect->rect() : Rect();
    if (!preserveAspect || !sprite || sprite->rect().height <= 0.0f || area.height <= 0.0f) {
        return area;
    }
    // The largest rect of the sprite's shape inside, placed by the pivot.
    float spriteAspect = sprite->rect().width / sprite->rect().height;
    float areaAspect = area.width / area.height;
    Vector2 pivot = rect->pivot();
    // A square sprite in a 200 x 100 rect takes the second branch: the width becomes 100, and a
    // pivot of 0.5 moves it right by half of the spare 100.
    if (spriteAspect > areaAspect) {
        float height = area.width / spriteAspect;
        area.y += (area.height - height) * pivot.y;
        area.height = height;
    } else {
        float width = area.height * spriteAspect;
        area.x += (area.width - width) * pivot.x;
        area.width = width;
    }
    return area;
}

void Image::PopulateMesh(UIMesh& mesh, const GraphicContext&) {
    const Color32 tinted = drawColor();
    const Rect uv = sprite ? sprite->uvRect() : Rect(0, 0, 1, 1);
    switch (type) {
        case Type::Simple:
            AddSimple(mesh, DrawingRect(), uv, tinted);
            break;
        case Type::Sliced:
            AddSliced(mesh, rectTransform()->rect(), tinted);
            break;
        case Type::Tiled:
            AddTiled(mesh, rectTransform()->rect(), tinted);
            break;
        case Type::Filled:
            AddFilled(mesh, DrawingRect(), tinted);
            break;
    }
}

void Image::AddSimple(UIMesh& mesh, const Rect& area, const Rect& uv, const Color32& color) const {
    mesh.AddRect(area.min(), area.max(), uv.min(), uv.max(), color);
}

void Image::AddSliced(UIMesh& mesh, const Rect& area, const Color32& color) const {
    const Rect uv = sprite ? sprite->uvRect() : Rect(0, 0, 1, 1);
    Vector4 border = sprite ? sprite->border() : Vector4::zero();
    if (!sprite || (border.x <= 0 && border.y <= 0 && border.z <= 0 && border.w <= 0)) {
        AddSimple(mesh, area, uv, color);
        return;
    }
    const Rect pixels = sprite->rect();
    const Ref<Texture2D>& texture = sprite->texture();
    const float textureWidth = texture ? static_cast<float>(texture->width()) : pixels.width;
    const float textureHeight = texture ? static_cast<float>(texture->height()) : pixels.height;
    // Borders in rect units; shrunk together when the rect is smaller than both.
    float unit = SpritePixelsPerUnit();
    float left = border.x / unit;
    float bottom = border.y / unit;
    float right = border.z / unit;
    float top = border.w / unit;
    // Borders of 30 and 10 in a rect 20 wide are scaled by 0.5 to 15 and 5, which keeps their
    // proportion and leaves no middle column.
    if (left + right > area.width && left + right > 0.0f) {
        float scale = area.width / (left + right);
        left *= scale;
        right *= scale;
    }
    if (bottom + top > area.height && bottom + top > 0.0f) {
        float scale = area.height / (bottom + top);
        bottom *= scale;
        top *= scale;
    }
    const float xs[4] = {area.xMin(), area.xMin() + left, area.xMax() - right, area.xMax()};
    const float ys[4] = {area.yMin(), area.yMin() + bottom, area.yMax() - top, area.yMax()};
    // Texture coordinates use the unshrunk border pixels, so a shrunk corner still shows its
    // complete artwork, only smaller.
    const float us[4] = {uv.xMin(), uv.xMin() + border.x / textureWidth,
                         uv.xMax() - border.z / textureWidth, uv.xMax()};
    const float vs[4] = {uv.yMin(), uv.yMin() + border.y / textureHeight,
                         uv.yMax() - border.w / textureHeight, uv.yMax()};
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            if (x == 1 && y == 1 && !fillCenter) {
                continue;
            }
            // Skips cells without area, such as the side of a missing border or the middle once
            // opposite borders meet.
            if (xs[x + 1] - xs[x] <= 0.0f || ys[y + 1] - ys[y] <= 0.0f) {
                continue;
            }
            mesh.AddRect({xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], vs[y]},
                         {us[x + 1], vs[y + 1]}, color);
        }
    }
}

void Image::AddTiled(UIMesh& mesh, const Rect& area, const Color32& color) const {
    const Rect uv = sprite ? sprite->uvRect() : Rect(0, 0, 1, 1);
    if (!sprite) {
        AddSimple(mesh, area, uv, color);
        return;
    }
    float unit = SpritePixelsPerUnit();
    float tileWidth = sprite->rect().width / unit;
    float tileHeight = sprite->rect().height / unit;
    // Beyond having nothing to draw, a step of zero would keep the loops below from ending.
    if (tileWidth <= 0.0f || tileHeight <= 0.0f) {
        return;
    }
    // Too many tiles would only be noise; cap the count and grow the tiles instead.
    const float maxTiles = 16384.0f;
    float count = (area.width / tileWidth) * (area.height / tileHeight);
    if (count > maxTiles) {
        // The root spreads the growth over both axes: 65536 tiles are four times the cap, so each
        // side doubles and about 16384 remain.
        float grow = std::sqrt(count / maxTiles);
        tileWidth *= grow;
        tileHeight *= grow;
    }
    // The tolerance keeps rounding in the repeated addition from producing a sliver of an extra
    // row.
    for (float y = area.yMin(); y < area.yMax() - 1e-4f; y += tileHeight) {
        float y1 = std::min(y + tileHeight, area.yMax());
        // A tile cut off by the edge shows the matching part of the sprite: 10 units left of a 30
        // unit tile take a third of the uv height.
        float v1 = uv.yMin() + uv.height * (y1 - y) / tileHeight;
        for (float x = area.xMin(); x < area.xMax() - 1e-4f; x += tileWidth) {
            float x1 = std::min(x + tileWidth, area.xMax());
            float u1 = uv.xMin() + uv.width * (x1 - x) / tileWidth;
            mesh.AddRect({x, y}, {x1, y1}, uv.min(), {u1, v1}, color);
        }
    }
}

void Image::AddFilled(UIMesh& mesh, const Rect& area, const Color32& color) const {
    const Rect uv = sprite ? sprite->uvRect() : Rect(0, 0, 1, 1);
    const float amount = Mathf::Clamp01(fillAmount);
    if (amount <= 0.0f) {
        return;
    }
    switch (fillMethod) {
        case FillMethod::Horizontal: {
            Rect part = area;
            Rect partUV = uv;
            // Geometry and uv are cut by the same share, so the fill uncovers the sprite instead
            // of squeezing it. For a quarter of 200 units from the right, the part is 50 wide and
            // starts 50 before the right edge.
            part.width = area.width * amount;
            partUV.width = uv.width * amount;
            if (fillOrigin == Right) {
                part.x = area.xMax() - part.width;
                partUV.x = uv.xMax() - partUV.width;
            }
            AddSimple(mesh, part, partUV, color);
            return;
        }
        case FillMethod::Vertical: {
            Rect part = area;
            Rect partUV = uv;
            part.height = area.height * amount;
            partUV.height = uv.height * amount;
            if (fillOrigin == Top) {
                part.y = area.yMax() - part.height;
                partUV.y = uv.yMax() - partUV.height;
            }
            AddSimple(mesh, part, partUV, color);
            return;
        }
        default:
            break;
    }
    // The second modulo brings negative origins into range: -1 becomes 3.
    const int origin = ((fillOrigin % 4) + 4) % 4;
    // Lowest direction of each origin's half or quarter turn.
    static const float lowest[4] = {0.0f, -90.0f, 180.0f, 90.0f};
    Vector2 centre;
    float span = 360.0f;
    float start = 0.0f;
    if (fillMethod == FillMethod::Radial360) {
        static const float starts[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
        centre = area.center();
        start = starts[origin];
    } else if (fillMethod == FillMethod::Radial180) {
        static const Vector2 edges[4] = {{0.5f, 0.0f}, {0.0f, 0.5f}, {0.5f, 1.0f}, {1.0f, 0.5f}};
        centre = {area.x + edges[origin].x * area.width, area.y + edges[origin].y * area.height};
        span = 180.0f;
        // A clockwise fill starts at the high end of the turn and works down. From the bottom edge
        // it starts at 180, and an amount of 0.5 sweeps -90 to end pointing straight up.
        start = fillClockwise ? lowest[origin] + span : lowest[origin];
    } else {
        static const Vector2 cornersOf[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        centre = {area.x + cornersOf[origin].x * area.width,
                  area.y + cornersOf[origin].y * area.height};
        span = 90.0f;
        start = fillClockwise ? lowest[origin] + span : lowest[origin];
    }
    float sweep = span * amount * (fillClockwise ? -1.0f : 1.0f);
    // At a full turn the first and last rays coincide, and one plain quad covers the same rect as
    // the fan.
    if (amount >= 1.0f && fillMethod == FillMethod::Radial360) {
        AddSimple(mesh, area, uv, color);
        return;
    }
    AddSector(mesh, area, uv, centre, start, sweep, color);
}

bool Image::Raycast(const Vector2& localPoint) const {
    if (alphaHitTestMinimumThreshold <= 0.0f || !sprite || !sprite->texture()) {
        return true;
    }
    Rect area = DrawingRect();
    // The empty bars beside an aspect-fitted sprite do not count as hits.
    if (!area.Contains(localPoint)) {
        return false;
    }
    Vector2 uv = MapUV(area, sprite->uvRect(), localPoint);
    return sprite->texture()->GetPixelBilinear(uv.x, uv.y).a >= alphaHitTestMinimumThreshold;
}

void Image::SetNativeSize() {
    RectTransform* rect = rectTransform();
    if (!sprite || !rect) {
        return;
    }
    // Divides the multiplier out again, so it scales borders and tiles but not the native size.
    float unit =
        SpritePixelsPerUnit() / (pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1);
    Vector2 size(sprite->rect().width / unit, sprite->rect().height / unit);
    // With both anchors at the same point the size delta is the whole size, not a difference from
    // a stretched rect.
    rect->SetAnchorMax(rect->anchorMin());
    rect->SetSizeDelta(size);
}

}  // namespace engine
