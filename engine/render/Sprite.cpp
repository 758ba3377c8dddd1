/*
 * Validates and describes a pixel rectangle of a texture, and converts it to texture coordinates
 * for sampling and to local units for placement. Create refuses bad input with a logged error and
 * null, so sprites made through it have a texture and a positive pixelsPerUnit, which bounds()
 * divides by.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Debug.h"

namespace engine {

Ref<Sprite> Sprite::Create(const Ref<Texture2D>& texture, const Rect& rect, const Vector2& pivot,
                           float pixelsPerUnit, const Vector4& border) {
    if (!texture) {
        Debug::LogError("Sprite.Create: no texture");
        return nullptr;
    }
    // The small tolerance lets a rect whose edge was computed in floats slightly exceed the
    // texture's size.
    if (rect.x < 0 || rect.y < 0 || rect.xMax() > texture->width() + 0.001f ||
        rect.yMax() > texture->height() + 0.001f) {
        Debug::LogError("Sprite.Create: the rect is outside the texture '" + texture->name + "'");
        return nullptr;
    }
    if (pixelsPerUnit <= 0.0f) {
        Debug::LogError("Sprite.Create: pixelsPerUnit must be positive");
        return nullptr;
    }
    return New<Sprite>(texture, rect, pivot, pixelsPerUnit, border);
}

Sprite::Sprite(NewKey key, const Ref<Texture2D>& texture, const Rect& rect, const Vector2& pivot,
               float pixelsPerUnit, const Vector4& border)
    : Object(key),
      texture_(texture),
      rect_(rect),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit),
      border_(border) {
    if (texture_) {
        name = texture_->name;
    }
}

Rect Sprite::uvRect() const {
    if (!texture_ || texture_->width() == 0 || texture_->height() == 0) {
        return Rect(0, 0, 1, 1);
    }
    const float w = static_cast<float>(texture_->width());
    const float h = static_cast<float>(texture_->height());
    return Rect(rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h);
}

// The centre is offset from the pivot: a 100 x 50 rect at 100 pixels per unit with pivot (0, 0)
// has size (1, 0.5) and centre (0.5, 0.25).
Bounds Sprite::bounds() const {
    const Vector2 size(rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_);
    const Vector2 centre((0.5f - pivot_.x) * size.x, (0.5f - pivot_.y) * size.y);
    return Bounds(Vector3(centre.x, centre.y, 0.0f), Vector3(size.x, size.y, 0.0f));
}

}  // namespace engine
