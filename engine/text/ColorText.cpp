/*
 * Builds the RGBA texts channel by channel through NumberText: Color channels are printed with
 * three decimals, while Color32 channels are converted to int first and printed as whole numbers.
 */
#include "engine/text/ColorText.h"

#include "engine/text/NumberText.h"

namespace engine {

std::string ColorToString(const Color& color) {
    return "RGBA(" + NumberText::FormatFixed(color.r, 3) + ", " +
           NumberText::FormatFixed(color.g, 3) + ", " + NumberText::FormatFixed(color.b, 3) + ", " +
           NumberText::FormatFixed(color.a, 3) + ")";
}

std::string Color32ToString(const Color32& color) {
    return "RGBA(" + NumberText::Format(int(color.r)) + ", " + NumberText::Format(int(color.g)) +
           ", " + NumberText::Format(int(color.b)) + ", " + NumberText::Format(int(color.a)) + ")";
}

}  // namespace engine
