/*
 * Works out a canvas scale factor from the settings and the screen size without changing any
 * state.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::ScaleFactorFor(int screenWidth, int screenHeight) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) {
        return std::max(scaleFactor, 1e-4f);
    }
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) {
        return 1.0f;
    }
    float byWidth = static_cast<float>(screenWidth) / referenceResolution.x;
    float byHeight = static_cast<float>(screenHeight) / referenceResolution.y;
    float scale = 1.0f;
    switch (screenMatchMode) {
        case ScreenMatchMode::MatchWidthOrHeight: {
            float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
            // The log blend averages ratios: byWidth 2 and byHeight 0.5 at match 0.5 give 0.5 -
            // 0.5 = 0, so scale 1, where a linear blend would give 1.25.
            float logScale = std::log2(byWidth) * (1.0f - match) + std::log2(byHeight) * match;
            scale = std::exp2(logScale);
            break;
        }
        case ScreenMatchMode::Expand:
            scale = std::min(byWidth, byHeight);
            break;
        case ScreenMatchMode::Shrink:
            scale = std::max(byWidth, byHeight);
            break;
    }
    // Keeps the factor above zero, for instance with Expand on a zero-width screen.
    return std::max(scale, 1e-4f);
}

}  // namespace engine
