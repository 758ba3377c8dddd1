/*
 * Converts colours between gamma-encoded and linear values, and between RGB and hue, saturation
 * and value. The first pair sends r, g and b through matching piecewise curves and hands alpha
 * through. The second pair shares a hue scale on which one full turn is 1, split into six sectors.
 */
#include "engine/math/Color.h"

#include <cmath>

namespace engine {
namespace {

// The straight segment near zero also takes negative input, so pow never sees a negative base. An
// input of 0.5 becomes about 0.214.
float GammaToLinear(float c) {
    if (c <= 0.04045f) {
        return c / 12.92f;
    }
    return std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float LinearToGamma(float c) {
    // This threshold is 0.04045 / 12.92, the point where GammaToLinear changes branch, so the two
    // functions must be changed together.
    if (c <= 0.0031308f) {
        return c * 12.92f;
    }
    return 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

}  // namespace

Color Color::linear() const {
    return {GammaToLinear(r), GammaToLinear(g), GammaToLinear(b), a};
}

Color Color::gamma() const {
    return {LinearToGamma(r), LinearToGamma(g), LinearToGamma(b), a};
}

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
    Color result(v, v, v, 1.0f);
    if (s != 0.0f) {
        // Dropping the whole turns lets any finite hue work: -0.25 becomes 0.75, which is sector
        // 4.5.
        float sector = (h - std::floor(h)) * 6.0f;
        int index = static_cast<int>(std::floor(sector));
        float f = sector - static_cast<float>(index);
        float p = v * (1.0f - s);
        float q = v * (1.0f - s * f);
        float t = v * (1.0f - s * (1.0f - f));
        // A tiny negative hue can round up to exactly 1 after wrapping, giving index 6; the modulo
        // sends it back to the red sector.
        switch (index % 6) {
            case 0:
                result = {v, t, p, 1.0f};
                break;
            // Hue 0.25 with s and v at 1 gives sector 1.5, so f and q are 0.5 and the colour is
            // (0.5, 1, 0).
            case 1:
                result = {q, v, p, 1.0f};
                break;
            case 2:
                result = {p, v, t, 1.0f};
                break;
            case 3:
                result = {p, q, v, 1.0f};
                break;
            case 4:
                result = {t, p, v, 1.0f};
                break;
            default:
                result = {v, p, q, 1.0f};
                break;
        }
    }
    if (!hdr) {
        result.r = Mathf::Clamp01(result.r);
        result.g = Mathf::Clamp01(result.g);
        result.b = Mathf::Clamp01(result.b);
    }
    return result;
}

void Color::RGBToHSV(const Color& color, float& h, float& s, float& v) {
    float max = Mathf::Max(color.r, Mathf::Max(color.g, color.b));
    float min = Mathf::Min(color.r, Mathf::Min(color.g, color.b));
    float delta = max - min;
    v = max;
    s = max > 0.0f ? delta / max : 0.0f;
    if (delta <= 0.0f) {
        h = 0.0f;
        return;
    }
    // Exact comparison works because max is a copy of one of the channels.
    if (max == color.r) {
        h = (color.g - color.b) / delta;
    } else if (max == color.g) {
        h = 2.0f + (color.b - color.r) / delta;
    } else {
        h = 4.0f + (color.r - color.g) / delta;
    }
    h /= 6.0f;
    // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.5 / 6, about -0.083, which
    // wraps to 0.917.
    if (h < 0.0f) {
        h += 1.0f;
    }
}

}  // namespace engine
