#pragma once
// Scene-wide lighting settings the lit shaders read.
#include "engine/math/Color.h"

namespace engine {

// Flat: one ambient colour from every side. Trilight: the sky colour from above, the
// equator colour from the sides and the ground colour from below, blended by the normal,
// so faces turned away from the sun still read as lit.
enum class AmbientMode { Flat, Trilight };

class RenderSettings {
public:
    static AmbientMode ambientMode;
    // The flat ambient colour.
    static Color ambientLight;
    static Color ambientSkyColor;
    static Color ambientEquatorColor;
    static Color ambientGroundColor;
    // Scales whichever ambient is in use.
    static float ambientIntensity;
    // Kept for callers; there is no fog.
    static bool fog;
    static Color fogColor;
};

}  // namespace engine
