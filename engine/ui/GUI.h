#pragma once
// Immediate-mode drawing from OnGUI, called once a frame after the cameras and the
// canvases (UISystem). GUI space is pixels with the origin at the top-left of the screen
// and y down; GUI::matrix maps it before drawing. Every call is a no-op outside OnGUI's
// drawing pass or without a GL context, so OnGUI's logic also runs headless.
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture.h"
#include "engine/ui/GUIStyle.h"

namespace engine {

enum class ScaleMode { StretchToFill, ScaleAndCrop, ScaleToFit };

class GUI {
public:
    // Tints everything drawn; contentColor also text, backgroundColor also backgrounds.
    // Reset to white (and the matrix to identity) before each behaviour's OnGUI.
    static inline Color color = Color::white();
    static inline Color contentColor = Color::white();
    static inline Color backgroundColor = Color::white();
    static inline Matrix4x4 matrix = Matrix4x4::identity();
    // False: buttons do not react.
    static inline bool enabled = true;

    static void DrawTexture(const Rect& position, const Ref<Texture>& image,
                            ScaleMode scaleMode = ScaleMode::StretchToFill, bool alphaBlend = true,
                            float imageAspect = 0.0f);
    // texCoords in texture space (0..1, origin bottom-left).
    static void DrawTextureWithTexCoords(const Rect& position, const Ref<Texture>& image,
                                         const Rect& texCoords, bool alphaBlend = true);
    static void Label(const Rect& position, const std::string& text);
    static void Label(const Rect& position, const std::string& text, const GUIStyle& style);
    static void Box(const Rect& position, const std::string& text);
    static void Box(const Rect& position, const std::string& text, const GUIStyle& style);
    // True in the frame the pointer is released over the button after pressing it.
    static bool Button(const Rect& position, const std::string& text);
    static bool Button(const Rect& position, const std::string& text, const GUIStyle& style);

    // Engine side: the OnGUI pass. Calls every started behaviour's OnGUI; `draw` false
    // runs the logic only (no GL context).
    static void DispatchOnGUI(bool draw);
    // Marks the start of a frame; OnGUI has not run in it yet. (A flag rather than the
    // frame number, which starts over when the world is reset.)
    static void BeginFrame();
    static bool dispatchedThisFrame();

    // GUI space to screen pixels (origin bottom-left) with the current matrix.
    static Matrix4x4 GUIToScreenMatrix();
};

}  // namespace engine
