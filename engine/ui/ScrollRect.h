#pragma once
// A view onto content larger than itself, scrolled by dragging: the content follows the
// finger, rubber-bands past its edges (elastic), or stops at them (clamped), and glides
// on after a flick (inertia). onValueChanged reports the normalized position (0..1 on
// each axis; 0 is the left and the bottom) whenever the content moved.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    ScrollRect() = default;
    // A copy has no listeners.
    ScrollRect(const ScrollRect& other);

    void OnAttached() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void RemapReferences(const CloneMap& map) override;

    Ref<RectTransform> content;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    // Seconds the content takes to spring back inside (elastic).
    float elasticity = 0.1f;
    bool inertia = true;
    // Share of the speed left after one second of gliding.
    float decelerationRate = 0.135f;
    // Content units per wheel notch.
    float scrollSensitivity = 1.0f;
    // Null: this object's rect.
    Ref<RectTransform> viewport;
    // Content units per second.
    Vector2 velocity = Vector2::zero();
    UIEvent<Vector2> onValueChanged;

    Vector2 normalizedPosition();
    void SetNormalizedPosition(const Vector2& value);
    float horizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float value);
    float verticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float value);
    void StopMovement() { velocity = Vector2::zero(); }
    bool dragging() const { return dragging_; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    // Engine side, once a frame after Update: springs, glides, reports.
    void UpdateScroll(float deltaTime);
    static const std::vector<ScrollRect*>& activeScrollRects();

private:
    RectTransform* viewRect() const;
    void UpdateBounds();
    Vector2 CalculateOffset(const Vector2& delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalized(float value, int axis);
    float Normalized(int axis);
    bool PointerToView(const PointerEventData& eventData, Vector2& local) const;

    Bounds viewBounds_;
    Bounds contentBounds_;
    Bounds previousViewBounds_;
    Bounds previousContentBounds_;
    Vector2 previousPosition_ = Vector2::zero();
    bool hasPrevious_ = false;
    Vector2 pointerStart_ = Vector2::zero();
    Vector2 contentStart_ = Vector2::zero();
    bool dragging_ = false;
    int dragPointer_ = 0;
    bool scrolling_ = false;
};

}  // namespace engine
