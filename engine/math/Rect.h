/*
 * Stores a rectangle as one corner plus a size and derives edges, centre and hit tests from them.
 * The size may be negative: the edge getters sort the two ends, and Contains and Overlaps go
 * through those getters, so they work for either sign.
 */
#pragma once
// An axis-aligned 2D rectangle from (x, y) with width and height. Contains() includes the
// min edges and excludes the max edges.
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height)
        : x(x), y(y), width(width), height(height) {}
    constexpr Rect(const Vector2& position, const Vector2& size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static constexpr Rect zero() { return {}; }
    // Swapped limits are kept as a negative size.
    static constexpr Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    // With x = 10 and width = -4 the edges are 6 and 10.
    float xMin() const { return Mathf::Min(x, x + width); }
    float xMax() const { return Mathf::Max(x, x + width); }
    float yMin() const { return Mathf::Min(y, y + height); }
    float yMax() const { return Mathf::Max(y, y + height); }
    // Setting one edge keeps the opposite edge where it is.
    void SetXMin(float value) {
        // The far edge must be read before x changes. From x = 2, width = 4, SetXMin(3) leaves
        // width = 3 and the far edge at 6.
        float oldMax = x + width;
        x = value;
        width = oldMax - x;
    }
    void SetXMax(float value) { width = value - x; }
    void SetYMin(float value) {
        float oldMax = y + height;
        y = value;
        height = oldMax - y;
    }
    void SetYMax(float value) { height = value - y; }

    Vector2 position() const { return {x, y}; }
    void SetPosition(const Vector2& value) {
        x = value.x;
        y = value.y;
    }
    Vector2 size() const { return {width, height}; }
    // Keeps (x, y) fixed, so the centre moves.
    void SetSize(const Vector2& value) {
        width = value.x;
        height = value.y;
    }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Uses the current size, so when both change, call SetSize first.
    void SetCenter(const Vector2& value) {
        x = value.x - width * 0.5f;
        y = value.y - height * 0.5f;
    }
    Vector2 min() const { return {xMin(), yMin()}; }
    Vector2 max() const { return {xMax(), yMax()}; }

    bool Contains(const Vector2& point) const {
        // Half-open ranges give a point on an edge shared by two neighbours to just one of them. A
        // rectangle of zero width or height contains nothing.
        return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
    }
    bool Contains(const Vector3& point) const { return Contains(Vector2(point.x, point.y)); }
    // True when the interiors overlap.
    bool Overlaps(const Rect& other) const {
        // Strict comparisons, so rectangles that merely touch do not overlap.
        return other.xMax() > xMin() && other.xMin() < xMax() && other.yMax() > yMin() &&
               other.yMin() < yMax();
    }
};

constexpr bool operator==(const Rect& a, const Rect& b) {
    // Exact comparison of the stored fields, unlike the tolerant one of Vector2. The same area
    // stored with a negative size compares unequal.
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
constexpr bool operator!=(const Rect& a, const Rect& b) {
    return !(a == b);
}

}  // namespace engine
