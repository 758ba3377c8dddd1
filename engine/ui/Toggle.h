#pragma once
// An on/off control: a click flips it, onValueChanged says so, and the check graphic
// shows while it is on. In a ToggleGroup at most one is on (exactly one unless the
// group allows switching off).
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    enum class ToggleTransition { None, Fade };

    Toggle() = default;
    // A copy has no listeners and joins the group when it activates.
    Toggle(const Toggle& other);

    void OnActivated() override;
    void OnDeactivated() override;
    void RemapReferences(const CloneMap& map) override;

    ToggleTransition toggleTransition = ToggleTransition::Fade;
    // Shown while on (the check mark).
    Ref<Graphic> graphic;
    UIEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Notifies onValueChanged when the value changes.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    Ref<ToggleGroup> group() const { return group_; }
    void SetGroup(const Ref<ToggleGroup>& group);

    void OnPointerClick(PointerEventData& eventData) override;

private:
    void Set(bool value, bool notify);
    void ShowGraphic(bool instant);

    bool isOn_ = true;
    Ref<ToggleGroup> group_;
};

}  // namespace engine
