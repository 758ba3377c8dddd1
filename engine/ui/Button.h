#pragma once
// A control that says when it is clicked (pressed and released over it).
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    Button() = default;
    // A copy has no listeners.
    Button(const Button& other) : Selectable(other) {}

    UIEvent<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    // Clicks it from code (when active and interactable).
    void Press();
};

}  // namespace engine
