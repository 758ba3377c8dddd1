#pragma once
// What the code-drawn pictures share: the ink colour of every outline, a cache that draws
// a picture once, colour mixing, and shapes filled only within their own box.
#include <algorithm>
#include <map>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture2D.h"
#include "game/foundation/PixelCanvas.h"

namespace blockbox::artkit {

inline constexpr engine::Color ink{0.16f, 0.15f, 0.24f, 1.0f};

// The picture under `key`, drawn by `draw` the first time.
template <class Draw>
engine::Ref<engine::Texture2D> Cached(const std::string& key, Draw draw) {
    static std::map<std::string, engine::Ref<engine::Texture2D>> cache;
    engine::Ref<engine::Texture2D>& slot = cache[key];
    if (!slot) {
        slot = draw();
    }
    return slot;
}

inline engine::Color Mix(const engine::Color& a, const engine::Color& b, float t) {
    return engine::Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                         a.a + (b.a - a.a) * t);
}
inline engine::Color Shade(const engine::Color& c, float t) {
    return Mix(c, engine::Color(0, 0, 0, c.a), t);
}
inline engine::Color Tint(const engine::Color& c, float t) {
    return Mix(c, engine::Color(1, 1, 1, c.a), t);
}

inline void Box(PixelCanvas& c, const engine::Rect& r, float radius, const engine::Color& colour,
                float soft = 0.0f) {
    c.FillWithin(
        r,
        [r, radius](engine::Vector2 p) { return PixelCanvas::RoundedRectDistance(p, r, radius); },
        colour, soft);
}

// An ink outline with the fill inset by `rim`.
inline void Outlined(PixelCanvas& c, const engine::Rect& r, float radius, const engine::Color& fill,
                     float rim = 6.0f) {
    Box(c, r, radius, ink);
    Box(c, engine::Rect(r.x + rim, r.y + rim, r.width - 2 * rim, r.height - 2 * rim),
        std::max(1.0f, radius - rim), fill);
}

}  // namespace blockbox::artkit
