/*
 * Draws a texture, or the part of it that uvRect selects, over the object's whole rectangle,
 * falling back to the base graphic's texture when none is set.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/RectTransform.h"

namespace engine {

Ref<Texture> RawImage::mainTexture() const {
    return texture ? texture : Graphic::mainTexture();
}

void RawImage::PopulateMesh(UIMesh& mesh, const GraphicContext&) {
    RectTransform* rect = rectTransform();
    if (!rect) {
        return;
    }
    Rect area = rect->rect();
    mesh.AddRect(area.min(), area.max(), {uvRect.xMin(), uvRect.yMin()},
                 {uvRect.xMax(), uvRect.yMax()}, drawColor());
}

void RawImage::SetNativeSize() {
    RectTransform* rect = rectTransform();
    if (!texture || !rect) {
        return;
    }
    // With both anchors at one point the parent adds nothing to the size, so sizeDelta is the full
    // size: a 256 pixel wide texture with uvRect.width 0.5 gives 128.
    rect->SetAnchorMax(rect->anchorMin());
    rect->SetSizeDelta({texture->width() * uvRect.width, texture->height() * uvRect.height});
}

}  // namespace engine
