/*
 * Provides a four-channel float colour as the meeting point of 8-bit pixels, vector maths and
 * colour-space conversion. The arithmetic operators treat alpha like the other channels and leave
 * results unclamped, so intermediate values may leave [0, 1]. Range is enforced at chosen points
 * instead: on conversion to Color32, on the factor given to Lerp, and in HSVToRGB when hdr is
 * false. The compound assignments are written in terms of the binary operators, so a change to one
 * of those carries over.
 */
#pragma once
// A colour in float channels, usually in [0, 1]. Three-value construction makes it
// opaque. Converts implicitly to and from Color32 (rounding, halves to even) and Vector4.
#include <stdexcept>

#include "engine/math/Color32.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    // Gives transparent black with alpha 0, unlike the three-value constructor, whose alpha
    // defaults to 1.
    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1.0f) : r(r), g(g), b(b), a(a) {}
    // Dividing by 255 maps 255 to exactly 1, and ToByte multiplies by the same number, so a byte
    // survives the round trip.
    constexpr Color(const Color32& c)
        : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}
    constexpr Color(const Vector4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}

    operator Color32() const { return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)}; }
    constexpr operator Vector4() const { return {r, g, b, a}; }

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    // A warm yellow (255, 235, 4), nicer on screen than pure (1, 1, 0).
    static constexpr Color yellow() { return {1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f}; }
    static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color grey() { return gray(); }

    float& operator[](int index) {
        switch (index) {
            case 0:
                return r;
            case 1:
                return g;
            case 2:
                return b;
            case 3:
                return a;
            default:
                throw std::out_of_range("Color index must be 0 to 3");
        }
    }
    // The cast lets the const form reuse the switch and its range check; returning by value means
    // the object is not written.
    float operator[](int index) const { return const_cast<Color&>(*this)[index]; }

    // Perceived brightness.
    float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    // Alpha is left out; a result above 1 marks a colour brighter than the displayable range.
    float maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }
    // sRGB to linear and back, per channel; alpha is kept.
    Color linear() const;
    Color gamma() const;

    // A factor outside [0, 1] extrapolates past a or b, alpha included.
    static Color LerpUnclamped(const Color& a, const Color& b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                a.a + (b.a - a.a) * t};
    }
    static Color Lerp(const Color& a, const Color& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // Hue, saturation and value in [0, 1] to an opaque colour. With hdr false the result
    // is clamped to [0, 1].
    static Color HSVToRGB(float h, float s, float v, bool hdr = true);
    // Alpha is dropped. Greys and black have no hue, so h is set to 0 for them, and s is 0 as
    // well.
    static void RGBToHSV(const Color& color, float& h, float& s, float& v);

private:
    // Clamping comes before the cast because converting an out-of-range float to uint8_t is
    // undefined. A channel of 0.5 gives 127.5, which rounds to the even 128.
    static uint8_t ToByte(float channel) {
        return static_cast<uint8_t>(Mathf::Round(Mathf::Clamp01(channel) * 255.0f));
    }
};

// Alpha is summed too, so adding two opaque colours gives alpha 2 until something clamps it.
inline Color operator+(const Color& a, const Color& b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
inline Color operator-(const Color& a, const Color& b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
inline Color operator*(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
// Fades alpha together with the colour; to dim a colour but keep it opaque, restore alpha
// afterwards.
inline Color operator*(const Color& a, float d) {
    return {a.r * d, a.g * d, a.b * d, a.a * d};
}
inline Color operator*(float d, const Color& a) {
    return {a.r * d, a.g * d, a.b * d, a.a * d};
}
inline Color operator/(const Color& a, float d) {
    return {a.r / d, a.g / d, a.b / d, a.a / d};
}
inline Color& operator+=(Color& a, const Color& b) {
    return a = a + b;
}
inline Color& operator-=(Color& a, const Color& b) {
    return a = a - b;
}
inline Color& operator*=(Color& a, const Color& b) {
    return a = a * b;
}
inline Color& operator*=(Color& a, float d) {
    return a = a * d;
}
// Approximate, like Vector4.
inline bool operator==(const Color& a, const Color& b) {
    float dr = a.r - b.r;
    float dg = a.g - b.g;
    float db = a.b - b.b;
    float da = a.a - b.a;
    // Compares the squared distance, so colours match when they are less than about 0.00001 apart.
    // One 8-bit step is about 0.0039, so neighbouring byte values still differ.
    return dr * dr + dg * dg + db * db + da * da < 9.99999944e-11f;
}
inline bool operator!=(const Color& a, const Color& b) {
    return !(a == b);
}

}  // namespace engine
