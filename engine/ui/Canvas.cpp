/*
 * Tracks the active canvases and fits overlay root canvases to the screen. Activation adds a
 * canvas to a shared registry and lays it out; ForceUpdateCanvases repeats the layout for the
 * roots among them. UpdateLayout settles the scale factor first, derives size and transform from
 * it, then applies the rect layout.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
// Holds plain pointers without ownership, so a canvas must pass through OnDeactivated before it is
// destroyed.
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
}  // namespace

Canvas::Canvas(const Canvas& other)
    : Component(other),
      renderMode(other.renderMode),
      sortingOrder(other.sortingOrder),
      overrideSorting(other.overrideSorting),
      worldCamera(other.worldCamera),
      referencePixelsPerUnit(other.referencePixelsPerUnit),
      scaleFactor_(other.scaleFactor_) {}

void Canvas::OnAttached() {
    RectTransform::Ensure(*gameObjectPtr());
}

void Canvas::OnActivated() {
    Registry().push_back(this);
    UpdateLayout();
}

void Canvas::OnDeactivated() {
    std::erase(Registry(), this);
}

const std::vector<Canvas*>& Canvas::activeCanvases() {
    return Registry();
}

void Canvas::SetScaleFactor(float value) {
    // UpdateLayout divides the screen size by this value, so zero and negatives are ignored. On an
    // overlay root with an active CanvasScaler, the next layout replaces whatever is set here.
    if (value <= 0.0f) {
        return;
    }
    scaleFactor_ = value;
    if (isActiveAndEnabled()) {
        UpdateLayout();
    }
}

bool Canvas::isRootCanvas() const {
    Transform* parent = gameObjectPtr()->transformPtr()->parentPtr();
    // The search starts at the parent, so the canvas can't find itself.
    return !parent || !parent->gameObjectPtr()->GetComponentInParent<Canvas>();
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    // Goes all the way up and overwrites `root` at each active canvas, so the outermost wins;
    // inactive ones are passed over.
    for (Transform* at = gameObjectPtr()->transformPtr()->parentPtr(); at; at = at->parentPtr()) {
        if (auto canvas = at->gameObjectPtr()->GetComponent<Canvas>();
            canvas && canvas->isActiveAndEnabled()) {
            root = canvas.get();
        }
    }
    return root;
}

int Canvas::effectiveSortingOrder() const {
    if (isRootCanvas() || overrideSorting) {
        return sortingOrder;
    }
    // With a root at 5 and a nested canvas at 9, the nested one sorts at 5, or at 9 once
    // overrideSorting is set.
    return rootCanvas()->sortingOrder;
}

void Canvas::UpdateLayout() {
    auto rect = gameObjectPtr()->GetComponent<RectTransform>();
    if (!rect) {
        return;
    }
    if (isRootCanvas() && isOverlay()) {
        if (auto scaler = gameObjectPtr()->GetComponent<CanvasScaler>();
            scaler && scaler->isActiveAndEnabled()) {
            scaleFactor_ = scaler->ScaleFactorFor(Screen::width(), Screen::height());
        }
        // The canvas covers the screen; its units are pixels / scaleFactor.
        const float scale = scaleFactor_;
        const Vector2 screen(static_cast<float>(Screen::width()),
                             static_cast<float>(Screen::height()));
        // Here and below, values are set only when they differ, so laying out again on an
        // unchanged screen doesn't rewrite them.
        if (rect->anchorMin() != Vector2::zero()) {
            rect->SetAnchorMin(Vector2::zero());
        }
        if (rect->anchorMax() != Vector2::zero()) {
            rect->SetAnchorMax(Vector2::zero());
        }
        if (rect->pivot() != Vector2(0.5f, 0.5f)) {
            rect->SetPivot({0.5f, 0.5f});
        }
        // A 1920 x 1080 screen at scale 2 gives a rect of 960 x 540 units, which the scale set
        // below brings back to 1920 x 1080 pixels.
        Vector2 size = screen / scale;
        if (rect->sizeDelta() != size) {
            rect->SetSizeDelta(size);
        }
        // Placed in world space whatever the objects above it do.
        Transform* transform = gameObjectPtr()->transformPtr();
        // The pivot is the middle of the rect, so the position has to be the middle of the screen.
        Vector3 centre(screen.x * 0.5f, screen.y * 0.5f, 0.0f);
        if (transform->position() != centre) {
            transform->SetPosition(centre);
        }
        if (transform->rotation() != Quaternion::identity()) {
            transform->SetRotation(Quaternion::identity());
        }
        Vector3 parentScale =
            transform->parentPtr() ? transform->parentPtr()->lossyScale() : Vector3::one();
        auto safe = [](float v) { return std::fabs(v) > 1e-6f ? v : 1.0f; };
        // Divides out the parent's scale: 2 wanted under a parent at 4 gives 0.5 locally. A parent
        // axis near zero counts as 1 to avoid a division by zero.
        Vector3 localScale(scale / safe(parentScale.x), scale / safe(parentScale.y),
                           scale / safe(parentScale.z));
        if (transform->localScale() != localScale) {
            transform->SetLocalScale(localScale);
        }
    }
    rect->ApplyLayout();
}

void Canvas::ForceUpdateCanvases() {
    // Walks a copy, so a canvas switched on or off during layout can't invalidate the loop.
    auto canvases = Registry();
    for (Canvas* canvas : canvases) {
        if (canvas->isRootCanvas()) {
            canvas->UpdateLayout();
        }
    }
}

}  // namespace engine
