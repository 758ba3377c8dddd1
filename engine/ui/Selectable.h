#pragma once
// Base of the controls the pointer works: interactable or not, and a colour tint of the
// target graphic for the normal, highlighted (pointer over), pressed and disabled states.
#include <set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine {

struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor = Color(245.0f / 255, 245.0f / 255, 245.0f / 255, 1.0f);
    Color pressedColor = Color(200.0f / 255, 200.0f / 255, 200.0f / 255, 1.0f);
    Color selectedColor = Color(245.0f / 255, 245.0f / 255, 245.0f / 255, 1.0f);
    Color disabledColor = Color(200.0f / 255, 200.0f / 255, 200.0f / 255, 128.0f / 255);
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;

    static ColorBlock defaultColorBlock() { return {}; }
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    Selectable() = default;
    Selectable(const Selectable& other);

    void OnActivated() override;
    void OnDeactivated() override;
    void RemapReferences(const CloneMap& map) override;

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    // Null: the graphic on the same object.
    Ref<Graphic> targetGraphic;

    // Interactable here and in every CanvasGroup above.
    bool IsInteractable() const;
    SelectionState currentSelectionState() const;
    bool isPointerInside() const { return !inside_.empty(); }
    bool isPointerDown() const { return !down_.empty(); }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

    // Engine side: moves the tint towards the current state's colour.
    void UpdateTransition(bool instant);
    static const std::vector<Selectable*>& activeSelectables();

protected:
    Graphic* tintTarget() const;

private:
    std::set<int> inside_;
    std::set<int> down_;
    SelectionState shownState_ = SelectionState::Normal;
    bool shown_ = false;
};

}  // namespace engine
