/*
 * Blends 8-bit colours channel by channel in float, then rounds back to bytes.
 */
#include "engine/math/Color32.h"

#include "engine/math/Mathf.h"

namespace engine {
namespace {

uint8_t LerpChannel(uint8_t a, uint8_t b, float t) {
    // From 10 to 20 at t 0.25 this is 12.5, rounded to 12.
    float value = Mathf::Round(static_cast<float>(a) + (static_cast<float>(b) - a) * t);
    // Extrapolation can leave the byte range, so it saturates.
    return static_cast<uint8_t>(Mathf::Clamp(value, 0.0f, 255.0f));
}

}  // namespace

Color32 Color32::LerpUnclamped(const Color32& a, const Color32& b, float t) {
    return {LerpChannel(a.r, b.r, t), LerpChannel(a.g, b.g, t), LerpChannel(a.b, b.b, t),
            LerpChannel(a.a, b.a, t)};
}

Color32 Color32::Lerp(const Color32& a, const Color32& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

}  // namespace engine
