#pragma once
// Base of everything a canvas draws: a colour, a material, whether the pointer hits it,
// and geometry built each frame in the RectTransform's local space. Colour transitions
// of selectables run through a tint that multiplies the colour.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/UIMesh.h"

namespace engine {

class Canvas;
class Font;
class RectTransform;

// What a graphic knows about where it is drawn while it builds its geometry.
struct GraphicContext {
    // Local space to the canvas's drawing space (screen pixels for overlay canvases).
    Matrix4x4 localToCanvas = Matrix4x4::identity();
    // Screen pixels per local unit (text rasterises at this density). For world-space
    // drawing an estimate from the camera, 0 when there is none.
    float pixelsPerUnit = 1.0f;
    // Upright and unscaled along the screen's axes, so text may snap to whole pixels.
    bool pixelAligned = false;
    // Drawn by cameras in the world: text picks its own raster density.
    bool worldSpace = false;

    // A shift in local units that puts `localCorner` on a whole pixel (zero when the
    // graphic is not pixel aligned).
    Vector2 SnapOffset(const Vector2& localCorner) const;
};

class Graphic : public Component {
public:
    Graphic() = default;
    // A copy keeps the tint where it is, without a running fade.
    Graphic(const Graphic& other);

    void OnAttached() override;
    void OnDeactivated() override;
    void OnDetached() override;

    Color color = Color::white();
    bool raycastTarget = true;
    // Null: the built-in UI material (or text material, for text).
    Ref<Material> material;

    RectTransform* rectTransform() const;
    // The nearest active canvas above (or on) the object, or null.
    Canvas* canvas() const;
    // Place in its canvas's drawing order in the last frame (-1: not drawn).
    int depth() const { return depth_; }

    // The material and texture the canvas draws with.
    Ref<Material> materialForRendering() const;
    virtual Ref<Texture> mainTexture() const;
    // Text draws with the glyph atlas material and snaps to pixels.
    virtual bool isText() const { return false; }
    // The face whose atlas text samples (null for other graphics).
    virtual Font* textFont() const { return nullptr; }

    // Geometry in local space; the default is the rect in the colour.
    virtual void PopulateMesh(UIMesh& mesh, const GraphicContext& context);
    // Whether a point (local space, inside the rect) hits this graphic.
    virtual bool Raycast(const Vector2& localPoint) const;
    // Sizes the rect to the graphic's natural size (sprites, textures); else nothing.
    virtual void SetNativeSize() {}

    // Fades the tint towards a colour (alpha too when useAlpha) over `duration` seconds.
    void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha,
                        bool useRGB = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    // The current tint (white unless a transition set one).
    Color tint() const { return tint_; }
    // The colour the vertices get: colour x tint.
    Color drawColor() const;

    // Engine side.
    void SetDepth(int depth) { depth_ = depth; }
    // Advances a running fade; false once it is done.
    bool AdvanceFade(float deltaTime, float unscaledDeltaTime);
    static void AdvanceAllFades(float deltaTime, float unscaledDeltaTime);

private:
    Color tint_ = Color::white();
    Color fadeFrom_ = Color::white();
    Color fadeTo_ = Color::white();
    float fadeElapsed_ = 0.0f;
    float fadeDuration_ = 0.0f;
    bool fadeUnscaled_ = false;
    bool fading_ = false;
    int depth_ = -1;
};

}  // namespace engine
