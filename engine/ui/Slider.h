#pragma once
// A value between a minimum and a maximum, optionally whole numbers, set by pressing or
// dragging along the slider. The fill rect's anchors and the handle's follow the value.
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Slider() = default;
    // A copy has no listeners.
    Slider(const Slider& other);

    void OnActivated() override;
    void RemapReferences(const CloneMap& map) override;

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    UIEvent<float> onValueChanged;

    Direction direction() const { return direction_; }
    void SetDirection(Direction direction);
    float minValue() const { return minValue_; }
    void SetMinValue(float value);
    float maxValue() const { return maxValue_; }
    void SetMaxValue(float value);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool value);
    // Clamped to [minValue, maxValue], rounded when wholeNumbers; notifies on change.
    float value() const { return value_; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float normalizedValue() const;
    void SetNormalizedValue(float value);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

    // Puts the fill and the handle where the value says.
    void UpdateVisuals();

private:
    void Set(float value, bool notify);
    float ClampValue(float value) const;
    int axis() const;
    bool reversed() const;
    void UpdateDrag(const PointerEventData& eventData);

    Direction direction_ = Direction::LeftToRight;
    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
    Vector2 dragOffset_ = Vector2::zero();
};

}  // namespace engine
