#pragma once
// Colours as text: "RGBA(1.000, 0.500, 0.000, 1.000)" and "RGBA(255, 128, 0, 255)".
#include <string>

#include "engine/math/Color.h"

namespace engine {

std::string ColorToString(const Color& color);
std::string Color32ToString(const Color32& color);

}  // namespace engine
