/*
 * Holds an on/off value and keeps it in step with a group, a check graphic and listeners. Clicks,
 * SetIsOn and SetIsOnWithoutNotify all end in Set, which stores the value, lets an active group
 * switch the others off or keep this one on, then fades the graphic and raises the event. Group
 * membership follows activation: OnActivated registers, OnDeactivated unregisters, and SetGroup
 * moves an active toggle between groups.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace engine {

Toggle::Toggle(const Toggle& other)
    : Selectable(other),
      toggleTransition(other.toggleTransition),
      graphic(other.graphic),
      isOn_(other.isOn_),
      group_(other.group_) {}

void Toggle::OnActivated() {
    Selectable::OnActivated();
    if (ToggleGroup* group = group_.get()) {
        group->RegisterToggle(*this);
        if (isOn_ && group->isActiveAndEnabled()) {
            group->NotifyToggleOn(*this);
        }
    }
    // Set to the current state at once, without the fade, whatever toggleTransition says.
    ShowGraphic(true);
}

void Toggle::OnDeactivated() {
    Selectable::OnDeactivated();
    if (ToggleGroup* group = group_.get()) {
        group->UnregisterToggle(*this);
    }
}

void Toggle::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    if (auto found = map.find(graphic.get()); graphic && found != map.end()) {
        graphic = Ref<Graphic>(dynamic_cast<Graphic*>(found->second));
    }
    if (auto found = map.find(group_.get()); group_ && found != map.end()) {
        group_ = Ref<ToggleGroup>(dynamic_cast<ToggleGroup*>(found->second));
    }
}

void Toggle::SetGroup(const Ref<ToggleGroup>& group) {
    if (ToggleGroup* old = group_.get()) {
        old->UnregisterToggle(*this);
    }
    group_ = group;
    // An inactive toggle only stores the group; OnActivated registers it later.
    if (ToggleGroup* joined = group_.get(); joined && isActiveAndEnabled()) {
        joined->RegisterToggle(*this);
        if (isOn_ && joined->isActiveAndEnabled()) {
            joined->NotifyToggleOn(*this);
        }
    }
}

void Toggle::SetIsOn(bool value) {
    Set(value, true);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    Set(value, false);
}

void Toggle::Set(bool value, bool notify) {
    if (isOn_ == value) {
        return;
    }
    const bool before = isOn_;
    // Stored before the group is asked, so AnyTogglesOn no longer counts this toggle when it goes
    // off. If it was the last one on and allowSwitchOff is false, isOn_ goes back to true, equals
    // before again, and no event is raised.
    isOn_ = value;
    ToggleGroup* group = group_.get();
    if (group && group->isActiveAndEnabled() && isActiveAndEnabled()) {
        // The last one on stays on unless the group allows none.
        if (isOn_ || (!group->AnyTogglesOn() && !group->allowSwitchOff)) {
            isOn_ = true;
            group->NotifyToggleOn(*this, notify);
        }
    }
    ShowGraphic(toggleTransition == ToggleTransition::None);
    if (notify && isOn_ != before) {
        onValueChanged.Invoke(isOn_);
    }
}

void Toggle::ShowGraphic(bool instant) {
    if (Graphic* check = graphic.get()) {
        check->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
    }
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() ||
        !IsInteractable()) {
        return;
    }
    SetIsOn(!isOn_);
}

}  // namespace engine
