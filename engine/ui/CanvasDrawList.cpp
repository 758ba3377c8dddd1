/*
 * Flattens the hierarchy under one canvas into a list of graphics, an object's own graphics before
 * those of its children. The constructor does the whole job: it picks the matrix to canvas space,
 * gathers what groups above the canvas impose, then walks the tree once. Each level gets its State
 * by value, so what a mask or group changes reaches its descendants but not its siblings. Active
 * nested canvases that sort on their own are cut out of the walk and come up through
 * SortedCanvases instead.
 */
#include "engine/ui/CanvasDrawList.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Clamping the maxima to the minima keeps the result from inverting when the rectangles do not
// meet: x ranges 0 to 10 and 20 to 30 give 20 to 20, a zero width rather than a negative one.
Rect Intersect(const Rect& a, const Rect& b) {
    float xMin = std::max(a.xMin(), b.xMin());
    float yMin = std::max(a.yMin(), b.yMin());
    float xMax = std::max(xMin, std::min(a.xMax(), b.xMax()));
    float yMax = std::max(yMin, std::min(a.yMax(), b.yMax()));
    return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

// The parts of an object the drawing order cares about. Found in one pass by exact type
// (the classes are final):
// these are walked every frame for every object under a canvas, and a cast per kind per
// component was most of the cost.
struct UIParts {
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    RectMask2D* rectMask = nullptr;
    Mask* mask = nullptr;
};

// The static_cast is unchecked, so the caller must have matched the exact type already. With
// duplicates on one object the first component wins.
template <class T>
void TakeFirst(T*& slot, Component* component) {
    if (!slot) {
        slot = static_cast<T*>(component);
    }
}

UIParts FindUIParts(const GameObject& object) {
    UIParts parts;
    for (const auto& component : object.components()) {
        const Component& held = *component;
        // Applied to a reference to a polymorphic object, typeid gives the dynamic type. A class
        // derived from one of those below would not match.
        const std::type_info& type = typeid(held);
        if (type == typeid(Canvas)) {
            TakeFirst(parts.canvas, component.get());
        } else if (type == typeid(CanvasGroup)) {
            TakeFirst(parts.group, component.get());
        } else if (type == typeid(RectMask2D)) {
            TakeFirst(parts.rectMask, component.get());
        } else if (type == typeid(Mask)) {
            TakeFirst(parts.mask, component.get());
        }
    }
    return parts;
}

// Draws by itself rather than inside the canvas above it.
bool SortsOnItsOwn(const Canvas& canvas) {
    return canvas.isRootCanvas() || canvas.overrideSorting;
}

}  // namespace

CanvasDrawList::CanvasDrawList(Canvas& canvas) : canvas_(&canvas) {
    Transform& root = *canvas.gameObjectPtr()->transformPtr();
    // Overlay corners are already in screen pixels, so the identity matrix stays. The root canvas
    // decides this, so a nested canvas follows the mode of its root.
    if (!canvas.rootCanvas()->isOverlay()) {
        worldToCanvas_ = root.worldToLocalMatrix();
    }
    State start;
    // Groups above a nested canvas still apply to it.
    for (Transform* at = root.parentPtr(); at; at = at->parentPtr()) {
        // A group that ignores its parents still counts itself before the loop stops: alpha 0.5
        // here and 0.4 further up gives 0.5, not 0.2. A group on the canvas's own object is left
        // to Visit.
        if (auto group = at->gameObjectPtr()->GetComponent<CanvasGroup>()) {
            start.alpha *= group->alpha;
            start.blocksRaycasts = start.blocksRaycasts && group->blocksRaycasts;
            if (group->ignoreParentGroups) {
                break;
            }
        }
    }
    Visit(root, start, true);
}

// Transforms the four corners and takes the axis-aligned box around them, so a rotated rectangle
// gets a box larger than itself. Without a RectTransform the result is a default Rect.
Rect CanvasDrawList::CanvasBounds(Transform& transform) const {
    auto rect = transform.gameObjectPtr()->GetComponent<RectTransform>();
    if (!rect) {
        return Rect();
    }
    auto corners = rect->GetWorldCorners();
    Vector2 low(Mathf::Infinity, Mathf::Infinity);
    Vector2 high(Mathf::NegativeInfinity, Mathf::NegativeInfinity);
    for (const Vector3& corner : corners) {
        Vector3 at = worldToCanvas_.MultiplyPoint3x4(corner);
        low = Vector2::Min(low, {at.x, at.y});
        high = Vector2::Max(high, {at.x, at.y});
    }
    return Rect::MinMaxRect(low.x, low.y, high.x, high.y);
}

// Appends this object's graphics, then recurses into the children in order. An inactive object
// ends the walk for its whole subtree.
void CanvasDrawList::Visit(Transform& transform, State state, bool isRoot) {
    GameObject& object = *transform.gameObjectPtr();
    if (!object.activeInHierarchy()) {
        return;
    }
    const UIParts parts = FindUIParts(object);
    if (!isRoot) {
        // The root is exempt because the list's own canvas usually sorts on its own and would cut
        // itself off. A disabled nested canvas does not stop the walk, so graphics under it join
        // this list.
        if (Canvas* nested = parts.canvas;
            nested && nested->isActiveAndEnabled() && SortsOnItsOwn(*nested)) {
            return;
        }
    }
    if (CanvasGroup* group = parts.group) {
        // The reset comes before the multiplication so the group's own values still apply:
        // inherited alpha 0.5 and own alpha 0.8 give 0.8 instead of 0.4.
        if (group->ignoreParentGroups) {
            state.alpha = 1.0f;
            state.blocksRaycasts = true;
        }
        state.alpha *= group->alpha;
        state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
    }
    // Kept apart from state because a Mask clips the children but not its own graphic.
    State below = state;
    bool hidesOwnGraphic = false;
    RectMask2D* rectMask = parts.rectMask;
    Mask* mask = parts.mask;
    if ((rectMask && rectMask->isActiveAndEnabled()) || (mask && mask->isActiveAndEnabled())) {
        Rect area = CanvasBounds(transform);
        if (rectMask && rectMask->isActiveAndEnabled()) {
            // Padding is in the mask's units; scale it to canvas space along each axis.
            auto rect = object.GetComponent<RectTransform>();
            Rect local = rect ? rect->rect() : Rect();
            // If a local width of 100 covers 200 in canvas space, sx is 2 and a left padding of 5
            // moves the edge by 10. A zero size falls back to 1 to avoid dividing by zero.
            float sx = local.width != 0.0f ? area.width / local.width : 1.0f;
            float sy = local.height != 0.0f ? area.height / local.height : 1.0f;
            const Vector4& pad = rectMask->padding;
            // The inner max stops padding wider than the area from pushing the right or top edge
            // past the opposite one.
            area = Rect::MinMaxRect(area.xMin() + pad.x * sx, area.yMin() + pad.y * sy,
                                    std::max(area.xMin() + pad.x * sx, area.xMax() - pad.z * sx),
                                    std::max(area.yMin() + pad.y * sy, area.yMax() - pad.w * sy));
        }
        // The clip of an unclipped state is meaningless, so the first mask replaces it and only
        // later ones intersect.
        below.clip = below.clipped ? Intersect(below.clip, area) : area;
        below.clipped = true;
        hidesOwnGraphic = mask && mask->isActiveAndEnabled() && !mask->showMaskGraphic;
    }
    for (const auto& component : object.components()) {
        const Component& held = *component;
        const std::type_info& type = typeid(held);
        if (type == typeid(RectTransform) || type == typeid(Transform)) {
            continue;  // on every object, never a graphic
        }
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (!graphic || !graphic->isActiveAndEnabled()) {
            continue;
        }
        CanvasItem item;
        item.graphic = graphic;
        // A RectMask2D clips its own graphic too; a Mask's graphic is the mask's shape.
        const State& applied = rectMask && rectMask->isActiveAndEnabled() ? below : state;
        item.clip = applied.clip;
        item.clipped = applied.clipped;
        item.alpha = state.alpha;
        item.blocksRaycasts = state.blocksRaycasts;
        // A hidden mask graphic stays in the list with visible off, so readers of the items must
        // test the flag.
        item.visible = !hidesOwnGraphic;
        items_.push_back(item);
    }
    for (Transform* child : transform.children()) {
        Visit(*child, below, false);
    }
}

std::vector<Canvas*> CanvasDrawList::SortedCanvases() {
    std::vector<Canvas*> result;
    for (Canvas* canvas : Canvas::activeCanvases()) {
        if (SortsOnItsOwn(*canvas)) {
            result.push_back(canvas);
        }
    }
    // The stable sort keeps canvases of equal order in the sequence activeCanvases gives; an
    // unstable one could swap them.
    std::stable_sort(result.begin(), result.end(), [](Canvas* a, Canvas* b) {
        return a->effectiveSortingOrder() < b->effectiveSortingOrder();
    });
    return result;
}

}  // namespace engine
