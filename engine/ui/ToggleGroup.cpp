/*
 * Keeps references to the registered toggles and enforces the rule by calling back into their
 * setters. A toggle that goes on calls NotifyToggleOn, which switches the others off; each of
 * those may ask AnyTogglesOn in turn, so the toggle passed in must already read as on or they
 * could turn themselves back on. EnsureValidState restores the rule when the group activates.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::OnActivated() {
    EnsureValidState();
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    // Empty references go first; the search below keeps a toggle that registers again from being
    // listed twice.
    std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
    Ref<Toggle> ref(&toggle);
    if (std::find(toggles_.begin(), toggles_.end(), ref) == toggles_.end()) {
        toggles_.push_back(ref);
    }
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    // Loops over a copy, since listeners run by SetIsOn may register or unregister toggles and so
    // change toggles_.
    auto toggles = toggles_;
    for (const Ref<Toggle>& other : toggles) {
        if (!other || other.get() == &toggle) {
            continue;
        }
        if (sendCallback) {
            other->SetIsOn(false);
        } else {
            other->SetIsOnWithoutNotify(false);
        }
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(),
                       [](const Ref<Toggle>& t) { return t && t->isOn(); });
}

std::vector<Ref<Toggle>> ToggleGroup::ActiveToggles() const {
    std::vector<Ref<Toggle>> on;
    for (const Ref<Toggle>& toggle : toggles_) {
        if (toggle && toggle->isOn()) {
            on.push_back(toggle);
        }
    }
    return on;
}

Ref<Toggle> ToggleGroup::GetFirstActiveToggle() const {
    auto on = ActiveToggles();
    return on.empty() ? Ref<Toggle>() : on.front();
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    bool allowed = allowSwitchOff;
    // Toggle::Set would turn the last toggle back on while this is false, so it is true for the
    // loop and put back afterwards.
    allowSwitchOff = true;
    auto toggles = toggles_;
    for (const Ref<Toggle>& toggle : toggles) {
        if (!toggle) {
            continue;
        }
        if (sendCallback) {
            toggle->SetIsOn(false);
        } else {
            toggle->SetIsOnWithoutNotify(false);
        }
    }
    allowSwitchOff = allowed;
}

void ToggleGroup::EnsureValidState() {
    std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
    if (!allowSwitchOff && !AnyTogglesOn() && !toggles_.empty()) {
        toggles_.front()->SetIsOn(true);
        NotifyToggleOn(*toggles_.front());
    }
    // More than one on: keep the first.
    auto on = ActiveToggles();
    if (on.size() > 1) {
        NotifyToggleOn(*on.front());
    }
}

}  // namespace engine
