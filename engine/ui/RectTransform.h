#pragma once
// A rectangle laid out in its parent's rectangle: anchors (fractions of the parent's
// size), a pivot (fraction of its own size), the pivot's offset from the anchors and the
// size beyond the anchors. It sits next to the object's Transform and drives the
// Transform's local x and y; z, rotation and scale stay the Transform's own.
//
// In a screen-space overlay canvas world units are screen pixels (origin bottom-left).
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform() = default;
    RectTransform(const RectTransform& other);

    void OnAttached() override;

    // The object's RectTransform, added when it has none (UI components call this, so
    // adding one yourself before or after them is the same).
    static Ref<RectTransform> Ensure(GameObject& object);

    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(const Vector2& value);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(const Vector2& value);
    Vector2 pivot() const { return pivot_; }
    // Keeps anchoredPosition, so the rectangle moves around the new pivot.
    void SetPivot(const Vector2& value);
    // The pivot's position relative to the reference point between the anchors.
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(const Vector2& value);
    Vector3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(const Vector3& value);
    // The size beyond the distance between the anchors.
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(const Vector2& value);
    // The lower-left corner relative to the lower-left anchor, and the upper-right corner
    // relative to the upper-right anchor.
    Vector2 offsetMin() const;
    void SetOffsetMin(const Vector2& value);
    Vector2 offsetMax() const;
    void SetOffsetMax(const Vector2& value);

    // The rectangle in local space (relative to the pivot).
    Rect rect() const;
    // Corners in local and world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;
    void GetWorldCorners(Vector3 (&corners)[4]) const;

    // Sets the size along an axis keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one edge of the parent, `inset` from it, `size` across.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The parent's RectTransform, or null.
    RectTransform* parentRect() const;
    // Writes the layout into this Transform and those of the RectTransforms below it.
    void ApplyLayout();

private:
    // Where the anchors' reference point is, in the parent's local space.
    Vector2 AnchorReference() const;
    Vector2 ParentSize() const;
    // Picks up a move made through the Transform since the last layout.
    void AdoptTransformMove() const;

    Vector2 anchorMin_ = {0.5f, 0.5f};
    Vector2 anchorMax_ = {0.5f, 0.5f};
    Vector2 pivot_ = {0.5f, 0.5f};
    mutable Vector2 anchoredPosition_ = Vector2::zero();
    Vector2 sizeDelta_ = {100.0f, 100.0f};
    // The local x, y last written, to notice moves made directly on the Transform.
    mutable Vector2 appliedLocal_ = Vector2::zero();
    mutable bool applied_ = false;
    // Added by Ensure; a copy made while cloning replaces such a one.
    bool addedByEnsure_ = false;
    bool isCopy_ = false;
};

}  // namespace engine
