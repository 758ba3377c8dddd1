/*
 * Supplies what a drawn element falls back on, a flat coloured rect with a material and texture,
 * and runs its tint fades. CrossFadeColor stores the start, goal and duration and puts the graphic
 * on a shared static list. AdvanceAllFades steps that list with the frame's times and drops
 * entries whose fade has ended. The list holds raw pointers, so OnDetached takes the graphic out
 * before its entry can dangle.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIMaterials.h"

namespace engine {
namespace {
// Graphics with a fade in progress.
std::vector<Graphic*>& Fading() {
    static std::vector<Graphic*> fading;
    return fading;
}
}  // namespace

// Rounds the corner's drawn position and turns the pixel shift back into local units. At 2 pixels
// per unit, a corner drawn at 10.3 needs -0.3 pixels, so -0.15 is returned.
Vector2 GraphicContext::SnapOffset(const Vector2& localCorner) const {
    if (!pixelAligned || pixelsPerUnit <= 0.0f) {
        return Vector2::zero();
    }
    Vector3 onScreen = localToCanvas.MultiplyPoint3x4({localCorner.x, localCorner.y, 0.0f});
    Vector2 shift(std::round(onScreen.x) - onScreen.x, std::round(onScreen.y) - onScreen.y);
    return shift / pixelsPerUnit;
}

Graphic::Graphic(const Graphic& other)
    : Component(other),
      color(other.color),
      raycastTarget(other.raycastTarget),
      material(other.material),
      tint_(other.tint_) {}

void Graphic::OnAttached() {
    RectTransform::Ensure(*gameObjectPtr());
}

void Graphic::OnDeactivated() {
    depth_ = -1;
}

void Graphic::OnDetached() {
    std::erase(Fading(), this);
}

RectTransform* Graphic::rectTransform() const {
    return gameObjectPtr()->GetComponent<RectTransform>().get();
}

Canvas* Graphic::canvas() const {
    auto found = gameObjectPtr()->GetComponentInParent<Canvas>();
    return found.get();
}

Ref<Material> Graphic::materialForRendering() const {
    if (material) {
        return material;
    }
    return isText() ? UIMaterials::Text() : UIMaterials::Default();
}

Ref<Texture> Graphic::mainTexture() const {
    if (material) {
        if (Ref<Texture> own = material->mainTexture()) {
            return own;
        }
    }
    return Texture2D::whiteTexture();
}

Color Graphic::drawColor() const {
    return Color(color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a);
}

void Graphic::PopulateMesh(UIMesh& mesh, const GraphicContext&) {
    RectTransform* rect = rectTransform();
    if (!rect) {
        return;
    }
    Rect area = rect->rect();
    mesh.AddRect(area.min(), area.max(), {0, 0}, {1, 1}, drawColor());
}

bool Graphic::Raycast(const Vector2&) const {
    return true;
}

void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale,
                             bool useAlpha, bool useRGB) {
    // Channels left out by useRGB or useAlpha keep the tint they have at this moment.
    Color goal = tint_;
    if (useRGB) {
        goal.r = target.r;
        goal.g = target.g;
        goal.b = target.b;
    }
    if (useAlpha) {
        goal.a = target.a;
    }
    // An inactive graphic takes the goal at once. Sending zero durations this way also keeps
    // fadeDuration_ positive for the division in AdvanceFade.
    if (duration <= 0.0f || !isActiveAndEnabled()) {
        tint_ = goal;
        fading_ = false;
        std::erase(Fading(), this);
        return;
    }
    fadeFrom_ = tint_;
    fadeTo_ = goal;
    fadeElapsed_ = 0.0f;
    fadeDuration_ = duration;
    fadeUnscaled_ = ignoreTimeScale;
    // A restarted fade is already listed; a second entry would advance it twice per call.
    if (!fading_) {
        fading_ = true;
        Fading().push_back(this);
    }
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    CrossFadeColor(Color(1, 1, 1, alpha), duration, ignoreTimeScale, true, false);
}

bool Graphic::AdvanceFade(float deltaTime, float unscaledDeltaTime) {
    if (!fading_) {
        return false;
    }
    fadeElapsed_ += fadeUnscaled_ ? unscaledDeltaTime : deltaTime;
    // After 0.2 of 0.5 seconds t is 0.4, so a channel going from 1 to 0 stands at 0.6. The clamp
    // stops a long frame from overshooting.
    float t = std::clamp(fadeElapsed_ / fadeDuration_, 0.0f, 1.0f);
    tint_ = Color(
        fadeFrom_.r + (fadeTo_.r - fadeFrom_.r) * t, fadeFrom_.g + (fadeTo_.g - fadeFrom_.g) * t,
        fadeFrom_.b + (fadeTo_.b - fadeFrom_.b) * t, fadeFrom_.a + (fadeTo_.a - fadeFrom_.a) * t);
    if (t >= 1.0f) {
        fading_ = false;
    }
    return fading_;
}

void Graphic::AdvanceAllFades(float deltaTime, float unscaledDeltaTime) {
    auto& fading = Fading();
    // The predicate does the stepping, which works because erase_if calls it once for each
    // element.
    std::erase_if(fading, [&](Graphic* graphic) {
        return !graphic->AdvanceFade(deltaTime, unscaledDeltaTime);
    });
}

}  // namespace engine
