/*
 * Controls are drawn and tested for input in the same call. DispatchOnGUI resets the GUI statics
 * and the control counter before a behaviour's OnGUI runs, and the labels, boxes, buttons and
 * textures requested there end in DrawQuad or DrawText. One GUIState is shared by the whole pass:
 * its drawing flag turns those two helpers into no-ops while the button logic still runs. The hot
 * control outlives the pass, so a press in one frame can be matched with a release in a later one.
 * BeginFrame must run before the dispatch for dispatchedThisFrame to describe the current frame.
 */
#include "engine/ui/GUI.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/GL.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/OverlayText.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UIMaterials.h"

namespace engine {
namespace {

struct GUIState {
    bool drawing = false;
    bool dispatchedThisFrame = false;
    // Controls are known by their behaviour and the order OnGUI calls them in.
    int behaviourId = 0;
    int nextControl = 0;
    // Id of the button that took the latest press, 0 for none. It is kept across frames until
    // DispatchOnGUI sees the mouse button go up.
    std::int64_t hotControl = 0;
};

GUIState& State() {
    static GUIState state;
    return state;
}

Color Multiply(const Color& a, const Color& b) {
    return Color(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a);
}

// A quad in GUI space (top-left first, clockwise on screen) through the GUI matrix.
void DrawQuad(const Rect& area, const Ref<Texture>& texture, const Rect& uv, const Color& tint) {
    GUIState& state = State();
    if (!state.drawing || !texture) {
        return;
    }
    Ref<Material> material = UIMaterials::Default();
    material->SetMainTexture(texture);
    if (!material->SetPass(0)) {
        return;
    }
    const Matrix4x4 toScreen = GUI::GUIToScreenMatrix();
    auto corner = [&](float x, float y, float u, float v) {
        Vector3 p = toScreen.MultiplyPoint3x4({x, y, 0.0f});
        GL::TexCoord2(u, v);
        GL::Vertex3(p.x, p.y, 0.0f);
    };
    GL::Begin(GL::TRIANGLES);
    GL::Color(tint);
    // GUI y grows downwards, so yMax is the lower edge on screen and takes the smaller v; swapping
    // them would turn the image upside down. The two triangles share the diagonal from bottom-left
    // to top-right.
    corner(area.xMin(), area.yMax(), uv.xMin(), uv.yMin());
    corner(area.xMin(), area.yMin(), uv.xMin(), uv.yMax());
    corner(area.xMax(), area.yMin(), uv.xMax(), uv.yMax());
    corner(area.xMax(), area.yMin(), uv.xMax(), uv.yMax());
    corner(area.xMax(), area.yMax(), uv.xMax(), uv.yMin());
    corner(area.xMin(), area.yMax(), uv.xMin(), uv.yMin());
    GL::End();
}

void DrawText(const Rect& position, const std::string& text, const GUIStyle& style) {
    GUIState& state = State();
    if (!state.drawing || text.empty()) {
        return;
    }
    TextLayoutSettings settings;
    settings.font = style.font;
    settings.fontSize = style.fontSize > 0 ? static_cast<float>(style.fontSize) : 14.0f;
    settings.bold = style.fontStyle == FontStyle::Bold;
    // Padding larger than the rect gives a box of size 0 instead of a negative one. A rect 100
    // wide with 2 on both sides leaves 96 for the text.
    settings.boxSize = {std::max(position.width - style.paddingLeft - style.paddingRight, 0.0f),
                        std::max(position.height - style.paddingTop - style.paddingBottom, 0.0f)};
    settings.horizontal = HorizontalOf(style.alignment);
    settings.vertical = VerticalOf(style.alignment);
    settings.wordWrapping = style.wordWrap;
    TextLayoutResult layout = TextLayout::Layout(text, settings);
    // Box space (y down) into GUI space, then to the screen.
    Matrix4x4 boxToScreen =
        GUI::GUIToScreenMatrix() *
        Matrix4x4::Translate({position.x + style.paddingLeft, position.y + style.paddingTop, 0.0f});
    Color tint = Multiply(Multiply(style.textColor, GUI::contentColor), GUI::color);
    OverlayText::Draw(layout, boxToScreen, tint);
}

void DrawBackground(const Rect& position, const GUIStyle& style) {
    if (style.background.a <= 0.0f) {
        return;
    }
    Color tint = Multiply(Multiply(style.background, GUI::backgroundColor), GUI::color);
    DrawQuad(position, Texture2D::whiteTexture(), Rect(0, 0, 1, 1), tint);
}

}  // namespace

// The rightmost factor applies first: GUI::matrix, then the y flip, then the shift by the screen
// height. With an identity matrix and a screen 600 high, y = 10 becomes -10 and then 590.
Matrix4x4 GUI::GUIToScreenMatrix() {
    const float height = static_cast<float>(Screen::height());
    return Matrix4x4::Translate({0.0f, height, 0.0f}) * Matrix4x4::Scale({1.0f, -1.0f, 1.0f}) *
           matrix;
}

void GUI::DrawTexture(const Rect& position, const Ref<Texture>& image, ScaleMode scaleMode,
                      bool /*alphaBlend*/, float imageAspect) {
    // Leaving on a zero width or height also protects the rectAspect division below.
    if (!image || position.width == 0.0f || position.height == 0.0f) {
        return;
    }
    float aspect = imageAspect > 0.0f ? imageAspect
                                      : static_cast<float>(image->width()) /
                                            std::max(static_cast<float>(image->height()), 1.0f);
    float rectAspect = position.width / position.height;
    Rect area = position;
    Rect uv(0, 0, 1, 1);
    switch (scaleMode) {
        case ScaleMode::StretchToFill:
            break;
        case ScaleMode::ScaleToFit:
            // The rect is wider than the image, so the height is filled and the sides stay empty:
            // a square image in a 200 x 100 rect is drawn 100 wide, starting 50 in.
            if (rectAspect > aspect) {
                float width = position.height * aspect;
                area = Rect(position.center().x - width * 0.5f, position.y, width, position.height);
            } else {
                float height = position.width / aspect;
                area =
                    Rect(position.x, position.center().y - height * 0.5f, position.width, height);
            }
            break;
        case ScaleMode::ScaleAndCrop:
            // Here the rect stays whole and the uv shrinks. The same square image in a 200 x 100
            // rect gives shown = 0.5, so v runs from 0.25 to 0.75.
            if (rectAspect > aspect) {
                float shown = aspect / rectAspect;
                uv = Rect(0.0f, (1.0f - shown) * 0.5f, 1.0f, shown);
            } else {
                float shown = rectAspect / aspect;
                uv = Rect((1.0f - shown) * 0.5f, 0.0f, shown, 1.0f);
            }
            break;
    }
    DrawQuad(area, image, uv, color);
}

void GUI::DrawTextureWithTexCoords(const Rect& position, const Ref<Texture>& image,
                                   const Rect& texCoords, bool /*alphaBlend*/) {
    DrawQuad(position, image, texCoords, color);
}

void GUI::Label(const Rect& position, const std::string& text) {
    Label(position, text, GUIStyle::Label());
}

void GUI::Label(const Rect& position, const std::string& text, const GUIStyle& style) {
    DrawBackground(position, style);
    DrawText(position, text, style);
}

void GUI::Box(const Rect& position, const std::string& text) {
    Box(position, text, GUIStyle::Box());
}

void GUI::Box(const Rect& position, const std::string& text, const GUIStyle& style) {
    DrawBackground(position, style);
    DrawText(position, text, style);
}

bool GUI::Button(const Rect& position, const std::string& text) {
    return Button(position, text, GUIStyle::Button());
}

bool GUI::Button(const Rect& position, const std::string& text, const GUIStyle& style) {
    GUIState& state = State();
    // The behaviour's id fills the upper bits and the call order the lower 20: the second button
    // of behaviour 5 gets 5 * 1048576 + 2 = 5242882. A button keeps its id between frames only
    // while OnGUI makes the same Button calls before it.
    const std::int64_t id =
        (static_cast<std::int64_t>(state.behaviourId) << 20) + (++state.nextControl);
    Vector3 mouse = Input::mousePosition();
    // The mouse goes back through the inverse matrix, so the hit test still matches a button that
    // GUI::matrix has moved, turned or scaled.
    Vector3 gui = GUIToScreenMatrix().inverse().MultiplyPoint3x4(mouse);
    bool inside = position.Contains(Vector2(gui.x, gui.y));
    bool clicked = false;
    // When buttons overlap, the one called later overwrites the hot control and so holds the
    // press.
    if (enabled && inside && Input::GetMouseButtonDown(0)) {
        state.hotControl = id;
    }
    // A release counts only for the button holding the press, and only with the pointer still
    // inside; dragging off before letting go cancels the click.
    if (state.hotControl == id && Input::GetMouseButtonUp(0)) {
        clicked = enabled && inside;
    }
    // The pressed and disabled looks are applied to a copy, as the caller's style is const and may
    // be shared by other buttons.
    GUIStyle shown = style;
    if (state.hotControl == id && inside && Input::GetMouseButton(0)) {
        shown.background = Multiply(shown.background, Color(0.7f, 0.7f, 0.7f, 1.0f));
    }
    if (!enabled) {
        shown.textColor.a *= 0.5f;
        shown.background.a *= 0.5f;
    }
    DrawBackground(position, shown);
    DrawText(position, text, shown);
    return clicked;
}

void GUI::DispatchOnGUI(bool draw) {
    GUIState& state = State();
    state.drawing = draw;
    state.dispatchedThisFrame = true;
    // The reset before each OnGUI keeps one behaviour's tint, matrix or enabled flag from leaking
    // into the next, and restarts the control count so that ids repeat from frame to frame.
    World::Get().behaviours().ForEachWithOnGUI([&](Behaviour& behaviour) {
        color = Color::white();
        contentColor = Color::white();
        backgroundColor = Color::white();
        matrix = Matrix4x4::identity();
        enabled = true;
        state.behaviourId = behaviour.GetInstanceID();
        state.nextControl = 0;
        World::SafeCall(behaviour, [&] { behaviour.OnGUI(); });
    });
    // The hot control is cleared after the loop, not inside Button, so that the button holding it
    // can still see the release during this pass.
    if (Input::GetMouseButtonUp(0)) {
        state.hotControl = 0;
    }
    matrix = Matrix4x4::identity();
    color = Color::white();
    state.drawing = false;
}

void GUI::BeginFrame() {
    State().dispatchedThisFrame = false;
}

bool GUI::dispatchedThisFrame() {
    return State().dispatchedThisFrame;
}

}  // namespace engine
