#pragma once
// Scene-wide lighting settings the lit shaders read.
#include "engine/math/Color.h"

namespace engine {

class RenderSettings {
public:
    static Color ambientLight;
    static float ambientIntensity;
    // Kept for callers; there is no fog.
    static bool fog;
    static Color fogColor;
};

}  // namespace engine
