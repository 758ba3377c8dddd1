/*
 * Finds the graphics under a screen point by testing the draw list of each canvas and sorting the
 * hits. RaycastAll visits the canvases from last drawn to first, RaycastCanvas adds the hits of
 * one canvas in the same reversed order, and a stable sort then puts overlay hits and higher
 * sorting orders in front. RaycastTop takes the first of the result, so it does the full work of
 * RaycastAll.
 */
#include "engine/ui/UIRaycaster.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasDrawList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {
namespace {

void RaycastCanvas(Canvas& canvas, const Vector2& point, std::vector<RaycastResult>& hits) {
    auto raycaster = canvas.gameObjectPtr()->GetComponent<GraphicRaycaster>();
    // A canvas with no GraphicRaycaster is still tested, using the defaults below; only a disabled
    // or inactive one takes its canvas out.
    if (raycaster && !raycaster->isActiveAndEnabled()) {
        return;
    }
    // Overlay mode and camera come from the root canvas, while the sorting order of a hit comes
    // from the canvas itself.
    Canvas& root = *canvas.rootCanvas();
    const bool overlay = root.isOverlay();
    Camera* camera = nullptr;
    if (!overlay) {
        camera = root.worldCamera ? root.worldCamera.get() : Camera::main().get();
        if (!camera) {
            return;
        }
    }
    const bool ignoreReversed = !raycaster || raycaster->ignoreReversedGraphics;
    CanvasDrawList list(canvas);
    const auto& items = list.items();
    // Runs from the last item drawn to the first; testing before the decrement keeps the unsigned
    // index from wrapping at 0.
    for (std::size_t i = items.size(); i-- > 0;) {
        const CanvasItem& item = items[i];
        Graphic& graphic = *item.graphic;
        if (!item.blocksRaycasts || !graphic.raycastTarget || !graphic.isActiveAndEnabled()) {
            continue;
        }
        RectTransform* rect = graphic.rectTransform();
        if (!rect) {
            continue;
        }
        Transform& transform = *graphic.gameObjectPtr()->transformPtr();
        if (camera && ignoreReversed) {
            Vector3 toGraphic =
                transform.position() - camera->gameObjectPtr()->transformPtr()->position();
            // A graphic faces the camera when its forward axis points away from it. With the
            // camera at z 0 and the graphic at z 10, forward (0, 0, 1) gives 10 and is kept;
            // turned around it gives -10 and is skipped.
            if (Vector3::Dot(transform.forward(), toGraphic) <= 0.0f) {
                continue;
            }
        }
        Vector3 world;
        float distance = 0.0f;
        if (!RectTransformUtility::ScreenPointToWorld(*rect, point, camera, world, &distance)) {
            continue;
        }
        if (camera && (distance < camera->nearClipPlane || distance > camera->farClipPlane)) {
            continue;
        }
        Vector3 local = transform.InverseTransformPoint(world);
        if (!rect->rect().Contains(Vector2(local.x, local.y))) {
            continue;
        }
        if (item.clipped) {
            // The clip rectangle is in the canvas's space, not the graphic's, so the world point
            // is converted separately.
            Vector3 inCanvas = list.worldToCanvas().MultiplyPoint3x4(world);
            if (!item.clip.Contains(Vector2(inCanvas.x, inCanvas.y))) {
                continue;
            }
        }
        // The graphic has the last word, after the cheaper rectangle and clip tests.
        if (!graphic.Raycast({local.x, local.y})) {
            continue;
        }
        RaycastResult hit;
        hit.gameObject = graphic.gameObject();
        hit.graphic = &graphic;
        hit.canvas = &canvas;
        // Overlay hits share distance 0, so those from different canvases with equal sorting order
        // tie and keep the order in which they were gathered.
        hit.distance = overlay ? 0.0f : distance;
        hit.screenPosition = point;
        hit.worldPosition = world;
        hit.depth = static_cast<int>(i);
        hit.sortingOrder = canvas.effectiveSortingOrder();
        hit.overlay = overlay;
        hits.push_back(hit);
    }
}

}  // namespace

std::vector<RaycastResult> UIRaycaster::RaycastAll(const Vector2& screenPoint) {
    std::vector<RaycastResult> hits;
    // Topmost canvas first, so equal keys keep the one drawn last in front.
    auto canvases = CanvasDrawList::SortedCanvases();
    for (auto at = canvases.rbegin(); at != canvases.rend(); ++at) {
        RaycastCanvas(**at, screenPoint, hits);
    }
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastResult& a, const RaycastResult& b) {
        if (a.overlay != b.overlay) {
            return a.overlay;
        }
        if (a.sortingOrder != b.sortingOrder) {
            return a.sortingOrder > b.sortingOrder;
        }
        if (a.canvas == b.canvas) {
            return a.depth > b.depth;
        }
        return a.distance < b.distance;
    });
    return hits;
}

RaycastResult UIRaycaster::RaycastTop(const Vector2& screenPoint) {
    auto hits = RaycastAll(screenPoint);
    return hits.empty() ? RaycastResult() : hits.front();
}

}  // namespace engine
