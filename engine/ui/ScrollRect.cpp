/*
 * Moves a content rectangle beneath a view by drag, wheel, spring and glide. The input handlers
 * and UpdateScroll first measure both rectangles in the view's local space, then ask
 * CalculateOffset how far a proposed move would pull an edge inside the view, and finally write
 * the content's anchored position. UpdateScroll is the per-frame step: it applies the spring and
 * glide while no drag is running, derives the flick speed while one is, and raises onValueChanged
 * by comparing against what it stored on its previous pass. The normalized getters and setters
 * convert the same two boxes to and from a fraction.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {
namespace {

// Built on first use. It holds plain pointers, so an instance must be erased on deactivation or
// the list would dangle.
std::vector<ScrollRect*>& Registry() {
    static std::vector<ScrollRect*> scrollRects;
    return scrollRects;
}

// How far an over-stretched edge shows: less and less the further it is pulled.
float RubberDelta(float overStretching, float viewSize) {
    // A view without size would divide by zero below.
    if (viewSize <= 0.0f) {
        return 0.0f;
    }
    // The result nears viewSize but never reaches it. Pulled 100 past the edge of a 200 view: 100
    // * 0.55 / 200 = 0.275, 1 - 1 / 1.275 = 0.216, so about 43 shows.
    return (1.0f - 1.0f / ((std::fabs(overStretching) * 0.55f / viewSize) + 1.0f)) * viewSize *
           Mathf::Sign(overStretching);
}

bool SameBounds(const Bounds& a, const Bounds& b) {
    return a.center == b.center && a.extents == b.extents;
}

}  // namespace

// Only settings are copied. Speed, drag state and the previous-frame record start fresh, and
// content and viewport point at the source's rectangles until RemapReferences runs.
ScrollRect::ScrollRect(const ScrollRect& other)
    : Component(other),
      content(other.content),
      horizontal(other.horizontal),
      vertical(other.vertical),
      movementType(other.movementType),
      elasticity(other.elasticity),
      inertia(other.inertia),
      decelerationRate(other.decelerationRate),
      scrollSensitivity(other.scrollSensitivity),
      viewport(other.viewport) {}

void ScrollRect::OnAttached() {
    RectTransform::Ensure(*gameObjectPtr());
}

void ScrollRect::OnActivated() {
    Registry().push_back(this);
    // With no previous record, the first UpdateScroll only stores a baseline: it raises no event
    // and derives no drag speed from an outdated position.
    hasPrevious_ = false;
}

void ScrollRect::OnDeactivated() {
    std::erase(Registry(), this);
    // A drag cut short here does not resume on reactivation, because OnDrag ignores events until
    // OnBeginDrag sets the flag again.
    dragging_ = false;
    velocity = Vector2::zero();
}

void ScrollRect::RemapReferences(const CloneMap& map) {
    auto remap = [&map](Ref<RectTransform>& rect) {
        // A reference to something outside the cloned set is not in the map and stays as it is; a
        // null one is skipped by the rect test.
        if (auto found = map.find(rect.get()); rect && found != map.end()) {
            rect = Ref<RectTransform>(dynamic_cast<RectTransform*>(found->second));
        }
    };
    remap(content);
    remap(viewport);
}

const std::vector<ScrollRect*>& ScrollRect::activeScrollRects() {
    return Registry();
}

RectTransform* ScrollRect::viewRect() const {
    if (viewport) {
        return viewport.get();
    }
    return gameObjectPtr()->GetComponent<RectTransform>().get();
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = viewRect();
    if (!view) {
        return;
    }
    Rect area = view->rect();
    viewBounds_ = Bounds(Vector3(area.center().x, area.center().y, 0.0f),
                         Vector3(area.width, area.height, 0.0f));
    if (!content) {
        // Resetting keeps the measurements of a former content from being used once the reference
        // is cleared.
        contentBounds_ = Bounds();
        return;
    }
    // The content's corners in the view's space.
    Transform& viewTransform = *view->gameObjectPtr()->transformPtr();
    // Inverted infinities let the first corner replace both limits.
    Vector3 low(Mathf::Infinity, Mathf::Infinity, 0.0f);
    Vector3 high(Mathf::NegativeInfinity, Mathf::NegativeInfinity, 0.0f);
    for (const Vector3& corner : content->GetWorldCorners()) {
        // Going through world space takes the content's own scale and rotation into account; the
        // result is an axis-aligned box around the corners.
        Vector3 local = viewTransform.InverseTransformPoint(corner);
        low = Vector3::Min(low, local);
        high = Vector3::Max(high, local);
    }
    Vector3 size = high - low;
    Vector3 centre = (low + high) * 0.5f;
    // Content smaller than the view behaves as if it filled it, around its pivot.
    Vector2 pivot = content->pivot();
    for (int axisIndex = 0; axisIndex < 2; ++axisIndex) {
        float excess = viewBounds_.size()[axisIndex] - size[axisIndex];
        if (excess > 0.0f) {
            // Growing the box this way keeps the pivot's place fixed. Content 120 wide at 0..120
            // in a 200 view with pivot 0: excess is 80, the centre goes from 60 to 100, and the
            // box becomes 0..200.
            centre[axisIndex] -= excess * (pivot[axisIndex] - 0.5f);
            size[axisIndex] = viewBounds_.size()[axisIndex];
        }
    }
    contentBounds_ = Bounds(centre, size);
}

// Returns the correction to add once the content has moved by delta, zero where no gap opens. It
// works on the stored boxes, so UpdateBounds must have run since the last change.
Vector2 ScrollRect::CalculateOffset(const Vector2& delta) const {
    Vector2 offset = Vector2::zero();
    if (movementType == MovementType::Unrestricted) {
        return offset;
    }
    Vector2 low(contentBounds_.min().x, contentBounds_.min().y);
    Vector2 high(contentBounds_.max().x, contentBounds_.max().y);
    Vector2 viewLow(viewBounds_.min().x, viewBounds_.min().y);
    Vector2 viewHigh(viewBounds_.max().x, viewBounds_.max().y);
    if (horizontal) {
        low.x += delta.x;
        high.x += delta.x;
        // View 0..100 and content -50..150 moved by 70 gives 20..220, so the offset is -20. The
        // small tolerance stops rounding errors from counting as a gap. The padded box is at least
        // as large as the view, so both sides cannot gap at once.
        if (low.x > viewLow.x + 0.001f) {
            offset.x = viewLow.x - low.x;
        } else if (high.x < viewHigh.x - 0.001f) {
            offset.x = viewHigh.x - high.x;
        }
    }
    if (vertical) {
        low.y += delta.y;
        high.y += delta.y;
        if (high.y < viewHigh.y - 0.001f) {
            offset.y = viewHigh.y - high.y;
        } else if (low.y > viewLow.y + 0.001f) {
            offset.y = viewLow.y - low.y;
        }
    }
    return offset;
}

// Needs a non-null content. A locked axis keeps its present coordinate, and the boxes are measured
// again after a write so that later comparisons see the new place.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    Vector2 current = content->anchoredPosition();
    if (!horizontal) {
        position.x = current.x;
    }
    if (!vertical) {
        position.y = current.y;
    }
    if (position.x != current.x || position.y != current.y) {
        content->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

bool ScrollRect::PointerToView(const PointerEventData& eventData, Vector2& local) const {
    RectTransform* view = viewRect();
    return view &&
           RectTransformUtility::ScreenPointToLocal(
               *view, eventData.position, RectTransformUtility::EventCameraFor(*this), local);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    // Pressing stops a running glide at once, even if no drag follows.
    if (eventData.button == PointerEventData::InputButton::Left) {
        velocity = Vector2::zero();
    }
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() ||
        !content) {
        return;
    }
    UpdateBounds();
    if (!PointerToView(eventData, pointerStart_)) {
        return;
    }
    // Pointer and content starts are captured together; OnDrag places the content from this pair
    // rather than adding up small steps, so errors do not accumulate.
    contentStart_ = content->anchoredPosition();
    dragging_ = true;
    dragPointer_ = eventData.pointerId;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging_ || eventData.pointerId != dragPointer_ || !content) {
        return;
    }
    Vector2 cursor;
    if (!PointerToView(eventData, cursor)) {
        return;
    }
    UpdateBounds();
    Vector2 position = contentStart_ + (cursor - pointerStart_);
    // The offset is asked for the step from where the content is now, since the stored boxes
    // describe that place and not the drag's start.
    Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0.0f) {
            // Adding the offset put the content exactly on its edge; this gives part of the pull
            // back. With an offset of -100 in a 200 view, RubberDelta is about -43, so the content
            // rests 43 past the edge.
            position.x -= RubberDelta(offset.x, viewBounds_.size().x);
        }
        if (offset.y != 0.0f) {
            position.y -= RubberDelta(offset.y, viewBounds_.size().y);
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.pointerId == dragPointer_) {
        // The speed gathered during the drag is kept, and UpdateScroll turns it into the glide.
        dragging_ = false;
    }
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!isActiveAndEnabled() || !content) {
        return;
    }
    UpdateBounds();
    // The wheel's up shows what is above: the content moves down.
    Vector2 delta(eventData.scrollDelta.x, -eventData.scrollDelta.y);
    if (vertical && !horizontal) {
        // With one axis enabled, the stronger wheel direction drives it, so an ordinary vertical
        // wheel also moves a horizontal list.
        if (std::fabs(delta.x) > std::fabs(delta.y)) {
            delta.y = delta.x;
        }
        delta.x = 0.0f;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) {
            delta.x = delta.y;
        }
        delta.y = 0.0f;
    }
    Vector2 position = content->anchoredPosition() + delta * scrollSensitivity;
    // Elastic content may overshoot here; UpdateScroll springs it back.
    if (movementType == MovementType::Clamped) {
        position += CalculateOffset(position - content->anchoredPosition());
    }
    scrolling_ = true;
    SetContentAnchoredPosition(position);
}

void ScrollRect::UpdateScroll(float deltaTime) {
    if (!content) {
        return;
    }
    UpdateBounds();
    Vector2 offset = CalculateOffset(Vector2::zero());
    // A drag owns the position, so spring and glide wait until it ends.
    if (!dragging_ && deltaTime > 0.0f &&
        (offset != Vector2::zero() || velocity != Vector2::zero())) {
        Vector2 position = content->anchoredPosition();
        for (int axisIndex = 0; axisIndex < 2; ++axisIndex) {
            if (movementType == MovementType::Elastic && offset[axisIndex] != 0.0f) {
                float speed = velocity[axisIndex];
                // A wheel step since the last pass makes the spring three times slower, so it
                // resists further scrolling less.
                float smoothTime = scrolling_ ? elasticity * 3.0f : elasticity;
                position[axisIndex] =
                    Mathf::SmoothDamp(position[axisIndex], position[axisIndex] + offset[axisIndex],
                                      speed, smoothTime, Mathf::Infinity, deltaTime);
                // Small speeds are cut to zero so the motion comes to rest instead of creeping on.
                if (std::fabs(speed) < 1.0f) {
                    speed = 0.0f;
                }
                velocity[axisIndex] = speed;
            } else if (inertia) {
                // Raising the rate to the elapsed time makes the slowdown independent of frame
                // rate: at 0.135, half a second leaves a factor of about 0.37, so 1000 drops to
                // 367.
                velocity[axisIndex] *= std::pow(decelerationRate, deltaTime);
                if (std::fabs(velocity[axisIndex]) < 1.0f) {
                    velocity[axisIndex] = 0.0f;
                }
                position[axisIndex] += velocity[axisIndex] * deltaTime;
            } else {
                velocity[axisIndex] = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped) {
            // A glide can step past the edge within one frame, so the target is corrected before
            // it is written.
            offset = CalculateOffset(position - content->anchoredPosition());
            position += offset;
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && deltaTime > 0.0f && hasPrevious_) {
        Vector2 newVelocity = (content->anchoredPosition() - previousPosition_) / deltaTime;
        // Blending smooths uneven pointer samples. With deltaTime 0.02 the weight is 0.2, so a 10
        // unit step (500 per second) lifts a resting speed to 100. This must precede the update of
        // previousPosition_.
        velocity = Vector2::Lerp(velocity, newVelocity, deltaTime * 10.0f);
    }
    Vector2 now = content->anchoredPosition();
    if (!hasPrevious_ || !SameBounds(viewBounds_, previousViewBounds_) ||
        !SameBounds(contentBounds_, previousContentBounds_) || now != previousPosition_) {
        if (hasPrevious_) {
            // The position in now was read before listeners run, so a listener that moves the
            // content causes another report on the next pass.
            onValueChanged.Invoke(normalizedPosition());
        }
        previousViewBounds_ = viewBounds_;
        previousContentBounds_ = contentBounds_;
        previousPosition_ = now;
        hasPrevious_ = true;
    }
    scrolling_ = false;
}

float ScrollRect::Normalized(int axisIndex) {
    UpdateBounds();
    float contentSize = contentBounds_.size()[axisIndex];
    float viewSize = viewBounds_.size()[axisIndex];
    float contentMin = contentBounds_.min()[axisIndex];
    float viewMin = viewBounds_.min()[axisIndex];
    // Nothing is hidden, so there is no range to divide by, and the answer is just one end or the
    // other.
    if (contentSize <= viewSize + 0.001f) {
        return viewMin > contentMin ? 1.0f : 0.0f;
    }
    // View 0..100 and content -50..250: 50 / (300 - 100) = 0.25. The result is not clamped, so
    // over-pulled content reads below 0 or above 1.
    return (viewMin - contentMin) / (contentSize - viewSize);
}

void ScrollRect::SetNormalized(float value, int axisIndex) {
    if (!content) {
        return;
    }
    UpdateBounds();
    float hidden = contentBounds_.size()[axisIndex] - viewBounds_.size()[axisIndex];
    // Inverse of Normalized: value 0.25 with 200 hidden and the view starting at 0 puts the
    // content's low edge at -50.
    float wantedMin = viewBounds_.min()[axisIndex] - value * hidden;
    float shift = wantedMin - contentBounds_.min()[axisIndex];
    if (std::fabs(shift) > 0.01f) {
        Vector2 position = content->anchoredPosition();
        position[axisIndex] += shift;
        // Written directly rather than through SetContentAnchoredPosition, so a locked axis can
        // still be positioned from code.
        content->SetAnchoredPosition(position);
        velocity[axisIndex] = 0.0f;
        UpdateBounds();
    }
}

Vector2 ScrollRect::normalizedPosition() {
    return {Normalized(0), Normalized(1)};
}

void ScrollRect::SetNormalizedPosition(const Vector2& value) {
    SetNormalized(value.x, 0);
    SetNormalized(value.y, 1);
}

float ScrollRect::horizontalNormalizedPosition() {
    return Normalized(0);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalized(value, 0);
}

float ScrollRect::verticalNormalizedPosition() {
    return Normalized(1);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalized(value, 1);
}

}  // namespace engine
