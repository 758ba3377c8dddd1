/*
 * Keeps a value within a range and shows it by moving the anchors of a fill and a handle. Every
 * change goes through Set, which clamps, redraws and then optionally notifies; pointer input
 * arrives there too, after UpdateDrag turns a screen position into a fraction of the track. Range
 * and direction setters redraw explicitly, since the same value can need a different picture.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

Slider::Slider(const Slider& other)
    : Selectable(other),
      fillRect(other.fillRect),
      handleRect(other.handleRect),
      direction_(other.direction_),
      minValue_(other.minValue_),
      maxValue_(other.maxValue_),
      wholeNumbers_(other.wholeNumbers_),
      value_(other.value_) {}

void Slider::OnActivated() {
    Selectable::OnActivated();
    // Brings the stored value into range without telling listeners. Set returns early when nothing
    // changes, hence the separate redraw.
    Set(value_, false);
    UpdateVisuals();
}

void Slider::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    auto remap = [&map](Ref<RectTransform>& rect) {
        if (auto found = map.find(rect.get()); rect && found != map.end()) {
            rect = Ref<RectTransform>(dynamic_cast<RectTransform*>(found->second));
        }
    };
    remap(fillRect);
    remap(handleRect);
}

// Index into a vector's components: 0 for x, 1 for y.
int Slider::axis() const {
    return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}

bool Slider::reversed() const {
    return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
}

float Slider::ClampValue(float value) const {
    float clamped = Mathf::Clamp(value, minValue_, maxValue_);
    return wholeNumbers_ ? Mathf::Round(clamped) : clamped;
}

void Slider::SetDirection(Direction direction) {
    direction_ = direction;
    UpdateVisuals();
}

void Slider::SetMinValue(float value) {
    minValue_ = value;
    Set(value_, true);
    // The fraction changes even if the value does not: 5 in 0..10 sits at 0.5, but at 0.25 once
    // the maximum is 20.
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    maxValue_ = value;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool value) {
    wholeNumbers_ = value;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

float Slider::normalizedValue() const {
    // An empty range has no meaningful fraction, so it shows as the start.
    if (Mathf::Approximately(minValue_, maxValue_)) {
        return 0.0f;
    }
    return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float value) {
    SetValue(Mathf::Lerp(minValue_, maxValue_, value));
}

void Slider::Set(float value, bool notify) {
    float next = ClampValue(value);
    // This also ends the recursion when a listener writes the same value back.
    if (value_ == next) {
        return;
    }
    value_ = next;
    UpdateVisuals();
    if (notify) {
        // Listeners run last, so they see the stored value and the updated visuals.
        onValueChanged.Invoke(next);
    }
}

void Slider::UpdateVisuals() {
    const int a = axis();
    const float amount = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        Vector2 low = Vector2::zero();
        Vector2 high = Vector2::one();
        auto image = fill->gameObjectPtr()->GetComponent<Image>();
        // A filled image keeps its full anchors and is cut by fillAmount; other fills are resized.
        // At 0.25 the anchors span 0..0.25, or 0.75..1 when reversed.
        if (image && image->type == Image::Type::Filled) {
            image->fillAmount = amount;
        } else if (reversed()) {
            low[a] = 1.0f - amount;
        } else {
            high[a] = amount;
        }
        if (fill->anchorMin() != low) {
            fill->SetAnchorMin(low);
        }
        if (fill->anchorMax() != high) {
            fill->SetAnchorMax(high);
        }
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 low = Vector2::zero();
        Vector2 high = Vector2::one();
        // Equal anchors on the value axis pin the handle to one point, while it still spans the
        // other axis.
        low[a] = high[a] = reversed() ? 1.0f - amount : amount;
        if (handle->anchorMin() != low) {
            handle->SetAnchorMin(low);
        }
        if (handle->anchorMax() != high) {
            handle->SetAnchorMax(high);
        }
    }
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    // The area the value spans: the handle's parent, else the fill's, else the slider.
    RectTransform* area = nullptr;
    if (handleRect && handleRect->parentRect()) {
        area = handleRect->parentRect();
    } else if (fillRect && fillRect->parentRect()) {
        area = fillRect->parentRect();
    } else {
        area = gameObjectPtr()->GetComponent<RectTransform>().get();
    }
    if (!area) {
        return;
    }
    const int a = axis();
    Rect bounds = area->rect();
    // A track without length would divide by zero below.
    if (bounds.size()[a] <= 0.0f) {
        return;
    }
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocal(
            *area, eventData.position, RectTransformUtility::EventCameraFor(*this), local)) {
        return;
    }
    local -= bounds.position();
    // Measured from the area's low corner, a pointer 50 along a 200 track gives 0.25, or 0.75 when
    // reversed. Clamping lets the pointer run past the ends.
    float along = Mathf::Clamp01((local - dragOffset_)[a] / bounds.size()[a]);
    SetNormalizedValue(reversed() ? 1.0f - along : along);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    // Runs before the checks so the press is recorded even when the slider ignores it, matching
    // the later release.
    Selectable::OnPointerDown(eventData);
    if (!isActiveAndEnabled() || !IsInteractable() ||
        eventData.button != PointerEventData::InputButton::Left) {
        return;
    }
    dragOffset_ = Vector2::zero();
    // Pressing on the handle keeps it under the finger instead of jumping to its centre.
    if (RectTransform* handle = handleRect.get()) {
        Camera* camera = RectTransformUtility::EventCameraFor(*this);
        Vector2 onHandle;
        if (RectTransformUtility::ScreenPointToLocal(*handle, eventData.position, camera,
                                                     onHandle) &&
            handle->rect().Contains(onHandle)) {
            // UpdateDrag subtracts this grab offset. Returning here leaves the value alone until
            // the pointer moves; a press elsewhere on the track jumps there at once.
            dragOffset_ = onHandle - handle->rect().center();
            return;
        }
    }
    UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (!isActiveAndEnabled() || !IsInteractable() ||
        eventData.button != PointerEventData::InputButton::Left) {
        return;
    }
    UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    // Sliding should respond to the smallest movement, so the usual drag distance is waived.
    eventData.useDragThreshold = false;
}

}  // namespace engine
