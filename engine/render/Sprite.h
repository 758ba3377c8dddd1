#pragma once
// A rectangle of a texture placed around a pivot, sized in world units by pixelsPerUnit.
#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Sprite : public Object {
public:
    // `rect` is in the texture's pixels (origin bottom-left); `pivot` is relative to the
    // rect (0.5, 0.5 is its centre); `border` (left, bottom, right, top, in pixels) is
    // for nine-slice drawing.
    static Ref<Sprite> Create(const Ref<Texture2D>& texture, const Rect& rect,
                              const Vector2& pivot = Vector2(0.5f, 0.5f),
                              float pixelsPerUnit = 100.0f,
                              const Vector4& border = Vector4::zero());

    Sprite(const Sprite&) = delete;
    Sprite(NewKey key, const Ref<Texture2D>& texture, const Rect& rect, const Vector2& pivot,
           float pixelsPerUnit, const Vector4& border);

    const Ref<Texture2D>& texture() const { return texture_; }
    const Rect& rect() const { return rect_; }
    const Rect& textureRect() const { return rect_; }
    // In pixels from the rect's bottom-left corner.
    Vector2 pivot() const { return {pivot_.x * rect_.width, pivot_.y * rect_.height}; }
    // Relative to the rect, as given to Create.
    const Vector2& normalizedPivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    const Vector4& border() const { return border_; }
    // The sprite's rect in the texture in 0..1 (x, y, width, height).
    Rect uvRect() const;
    // In local units around the pivot (z extent 0).
    Bounds bounds() const;

private:
    Ref<Texture2D> texture_;
    Rect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_;
    Vector4 border_;
};

}  // namespace engine
