/*
 * Builds the default looks for labels, boxes and buttons, each starting from GUIStyle's field
 * defaults and returned by value, so a caller can adjust its copy freely. Font and size stay
 * unset, which leaves their fallback to the drawing code.
 */
#include "engine/ui/GUIStyle.h"

namespace engine {

GUIStyle GUIStyle::Label() {
    GUIStyle style;
    style.wordWrap = true;
    style.paddingLeft = style.paddingRight = 2.0f;
    style.paddingTop = style.paddingBottom = 3.0f;
    return style;
}

GUIStyle GUIStyle::Box() {
    GUIStyle style;
    style.alignment = TextAnchor::UpperCenter;
    style.paddingLeft = style.paddingRight = style.paddingTop = style.paddingBottom = 4.0f;
    style.background = Color(0.1f, 0.1f, 0.1f, 0.6f);
    return style;
}

GUIStyle GUIStyle::Button() {
    GUIStyle style;
    style.alignment = TextAnchor::MiddleCenter;
    style.paddingLeft = style.paddingRight = 6.0f;
    style.paddingTop = style.paddingBottom = 3.0f;
    style.background = Color(0.25f, 0.25f, 0.25f, 0.85f);
    return style;
}

}  // namespace engine
