/*
 * Computes a rectangle from its parent's rectangle and keeps the Transform's local x and y in step
 * with it. Sizes are worked out on demand by walking up the parents, while positions are pushed
 * down the children by ApplyLayout. Moves can also be made on the Transform itself, so setters
 * first take such a move into anchoredPosition_, then change their value, then lay out again. That
 * order matters, because a move is converted using the anchors and pivot in force at the time.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

// applied_ and addedByEnsure_ keep their defaults, so the first layout of a copy writes the copied
// values instead of reading the Transform, and the copy never counts as a stand-by rectangle.
RectTransform::RectTransform(const RectTransform& other)
    : Component(other),
      anchorMin_(other.anchorMin_),
      anchorMax_(other.anchorMax_),
      pivot_(other.pivot_),
      anchoredPosition_(other.anchoredPosition_),
      sizeDelta_(other.sizeDelta_),
      isCopy_(true) {}

Ref<RectTransform> RectTransform::Ensure(GameObject& object) {
    if (auto existing = object.GetComponent<RectTransform>()) {
        return existing;
    }
    auto added = object.AddComponent<RectTransform>();
    // Marks the rectangle as a default that a cloned one may replace in OnAttached.
    added->addedByEnsure_ = true;
    return added;
}

void RectTransform::OnAttached() {
    if (isCopy_) {
        // Cloning: a UI component copied before us may have added a default one.
        for (auto& other : gameObjectPtr()->GetComponents<RectTransform>()) {
            if (other.get() != this && other->addedByEnsure_) {
                DestroyImmediate(other);
            }
        }
        // The copied values stand; the next layout pass places the Transform.
        return;
    }
    // Start from where the Transform already is.
    Vector3 local = gameObjectPtr()->transformPtr()->localPosition();
    // Inverse of the sum in ApplyLayout, so attaching leaves the object where it was.
    anchoredPosition_ = Vector2(local.x, local.y) - AnchorReference();
    ApplyLayout();
}

RectTransform* RectTransform::parentRect() const {
    Transform* parent = gameObjectPtr()->transformPtr()->parentPtr();
    // Only the direct parent counts: a plain object in between ends the chain, and the rectangle
    // is then laid out as one without a parent.
    return parent ? parent->gameObjectPtr()->GetComponent<RectTransform>().get() : nullptr;
}

Vector2 RectTransform::ParentSize() const {
    RectTransform* parent = parentRect();
    // Without a parent rectangle the anchors add nothing, and the size is sizeDelta_ alone.
    return parent ? parent->rect().size() : Vector2::zero();
}

Vector2 RectTransform::AnchorReference() const {
    RectTransform* parent = parentRect();
    if (!parent) {
        return Vector2::zero();
    }
    Rect area = parent->rect();
    Vector2 low = area.position() + Vector2::Scale(anchorMin_, area.size());
    Vector2 high = area.position() + Vector2::Scale(anchorMax_, area.size());
    // The pivot picks the point between the anchors. For a parent spanning x -200 to 200 with
    // anchors at 0.25 and 0.75, low is -100 and high is 100; pivot 0.5 gives 0 and pivot 0 gives
    // -100.
    return low + Vector2::Scale(high - low, pivot_);
}

void RectTransform::AdoptTransformMove() const {
    // Before the first layout appliedLocal_ holds nothing to compare with.
    if (!applied_) {
        return;
    }
    Vector3 local = gameObjectPtr()->transformPtr()->localPosition();
    Vector2 now(local.x, local.y);
    // Exact comparison works because appliedLocal_ holds the very values last written; a
    // difference means someone else moved the Transform.
    if (now.x != appliedLocal_.x || now.y != appliedLocal_.y) {
        anchoredPosition_ = now - AnchorReference();
        appliedLocal_ = now;
    }
}

void RectTransform::ApplyLayout() {
    AdoptTransformMove();
    Transform* transform = gameObjectPtr()->transformPtr();
    Vector2 target = AnchorReference() + anchoredPosition_;
    Vector3 local = transform->localPosition();
    // Writes only a real change, and passes the Transform's own z through.
    if (local.x != target.x || local.y != target.y) {
        transform->SetLocalPosition({target.x, target.y, local.z});
    }
    // Recorded even when nothing was written, so the next AdoptTransformMove doesn't take the
    // layout's own position for an outside move.
    appliedLocal_ = target;
    applied_ = true;
    // The children's reference points depend on this rectangle, so they follow it. The descent
    // stops at a child without a RectTransform.
    for (Transform* child : transform->children()) {
        if (auto rect = child->gameObjectPtr()->GetComponent<RectTransform>()) {
            rect->ApplyLayout();
        }
    }
}

Vector2 RectTransform::anchoredPosition() const {
    AdoptTransformMove();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(const Vector2& value) {
    AdoptTransformMove();
    anchoredPosition_ = value;
    ApplyLayout();
}

Vector3 RectTransform::anchoredPosition3D() const {
    Vector2 xy = anchoredPosition();
    return {xy.x, xy.y, gameObjectPtr()->transformPtr()->localPosition().z};
}

void RectTransform::SetAnchoredPosition3D(const Vector3& value) {
    Transform* transform = gameObjectPtr()->transformPtr();
    Vector3 local = transform->localPosition();
    if (local.z != value.z) {
        AdoptTransformMove();
        // Changes z alone; x and y are left to SetAnchoredPosition below, whose layout keeps the z
        // it finds.
        transform->SetLocalPosition({local.x, local.y, value.z});
    }
    SetAnchoredPosition({value.x, value.y});
}

void RectTransform::SetAnchorMin(const Vector2& value) {
    AdoptTransformMove();
    anchorMin_ = value;
    ApplyLayout();
}

void RectTransform::SetAnchorMax(const Vector2& value) {
    AdoptTransformMove();
    anchorMax_ = value;
    ApplyLayout();
}

void RectTransform::SetPivot(const Vector2& value) {
    AdoptTransformMove();
    pivot_ = value;
    ApplyLayout();
}

void RectTransform::SetSizeDelta(const Vector2& value) {
    AdoptTransformMove();
    sizeDelta_ = value;
    ApplyLayout();
}

Vector2 RectTransform::offsetMin() const {
    // With anchoredPosition 10, sizeDelta 100 and pivot 0.5 on an axis, offsetMin is -40 and
    // offsetMax is 60.
    return anchoredPosition() - Vector2::Scale(sizeDelta_, pivot_);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
}

void RectTransform::SetOffsetMin(const Vector2& value) {
    // offsetMin() goes through anchoredPosition(), so a move made on the Transform is adopted here
    // before the fields change.
    Vector2 change = value - offsetMin();
    sizeDelta_ -= change;
    // Shifts the pivot just enough to hold the opposite corner. Raising offsetMin from -40 to -20
    // at pivot 0.5 turns size 100 into 80 and position 10 into 20, and offsetMax stays 60.
    anchoredPosition_ += Vector2::Scale(change, Vector2::one() - pivot_);
    ApplyLayout();
}

void RectTransform::SetOffsetMax(const Vector2& value) {
    Vector2 change = value - offsetMax();
    sizeDelta_ += change;
    // The mirror case: raising offsetMax from 60 to 80 turns size 100 into 120 and position 10
    // into 20, and offsetMin stays -40.
    anchoredPosition_ += Vector2::Scale(change, pivot_);
    ApplyLayout();
}

Rect RectTransform::rect() const {
    // A parent 400 wide with anchors 0 and 1 and sizeDelta -20 gives a width of 380, starting at x
    // -190 for pivot 0.5. The size isn't clamped, so a large negative sizeDelta gives a negative
    // one.
    Vector2 size = Vector2::Scale(ParentSize(), anchorMax_ - anchorMin_) + sizeDelta_;
    return Rect(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    Rect r = rect();
    return {Vector3(r.xMin(), r.yMin(), 0.0f), Vector3(r.xMin(), r.yMax(), 0.0f),
            Vector3(r.xMax(), r.yMax(), 0.0f), Vector3(r.xMax(), r.yMin(), 0.0f)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    auto corners = GetLocalCorners();
    // Goes through the Transform's matrix, so rotation and scale count here, unlike in rect().
    const Matrix4x4& toWorld = gameObjectPtr()->transformPtr()->localToWorldMatrix();
    for (Vector3& corner : corners) {
        corner = toWorld.MultiplyPoint3x4(corner);
    }
    return corners;
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const {
    auto world = GetWorldCorners();
    for (int i = 0; i < 4; ++i) {
        corners[i] = world[static_cast<std::size_t>(i)];
    }
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    AdoptTransformMove();
    int i = axis == Axis::Horizontal ? 0 : 1;
    Vector2 parentSize = ParentSize();
    // Solves the size formula of rect() for sizeDelta_: size 150 in a parent 400 wide with anchors
    // 0 and 0.5 needs -50.
    sizeDelta_[i] = size - parentSize[i] * (anchorMax_[i] - anchorMin_[i]);
    ApplyLayout();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    AdoptTransformMove();
    int i = (edge == Edge::Left || edge == Edge::Right) ? 0 : 1;
    bool fromEnd = edge == Edge::Right || edge == Edge::Top;
    float anchor = fromEnd ? 1.0f : 0.0f;
    anchorMin_[i] = anchor;
    anchorMax_[i] = anchor;
    sizeDelta_[i] = size;
    // Places the pivot so that the near edge ends up `inset` inside the parent. From the right
    // with inset 10, size 100 and pivot 0.5 it is -60, which puts the right edge at -10. The other
    // axis is left alone.
    anchoredPosition_[i] = fromEnd ? -inset - size * (1.0f - pivot_[i]) : inset + size * pivot_[i];
    ApplyLayout();
}

}  // namespace engine
