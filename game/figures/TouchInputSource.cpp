/*
 * Serves reads and writes of named axes and buttons through two lookups, Axis and Button, which
 * create a missing state on the way. Reading a name is therefore enough to register it.
 */
#include "game/figures/TouchInputSource.h"

#include "game/figures/InputRegistry.h"

namespace blockbox {

InputAxisState& TouchInputSource::Axis(const std::string& name) {
    if (!HasAxis(name)) {
        // Registered in the active source, which need not be this one.
        InputRegistry::AddAxis(std::make_shared<InputAxisState>(name));
    }
    auto found = FindAxis(name);
    if (!found) {
        // Registered elsewhere: answer from a state of this source's own.
        found = std::make_shared<InputAxisState>(name);
        // Storing the state lets later calls find the same object, so a written value can be read
        // back.
        axes[name] = found;
    }
    // The local pointer ends here, so the reference lasts only while another owner holds the
    // state; use it at once and do not keep it.
    return *found;
}

InputButtonState& TouchInputSource::Button(const std::string& name) {
    if (!HasButton(name)) {
        InputRegistry::AddButton(std::make_shared<InputButtonState>(name));
    }
    // AddButton may have put the name in this map, so it is searched only now; if the name is
    // still missing, a local state makes the iterator valid to dereference.
    auto it = buttons.find(name);
    if (it == buttons.end()) {
        it = buttons.emplace(name, std::make_shared<InputButtonState>(name)).first;
    }
    return *it->second;
}

// The raw flag is ignored: both kinds of read give the stored value.
float TouchInputSource::GetAxis(const std::string& name, bool) {
    return Axis(name).value;
}
bool TouchInputSource::GetButton(const std::string& name) {
    return Button(name).IsHeld();
}
bool TouchInputSource::GetButtonDown(const std::string& name) {
    return Button(name).WentDown();
}
bool TouchInputSource::GetButtonUp(const std::string& name) {
    return Button(name).WentUp();
}
void TouchInputSource::PressButton(const std::string& name) {
    Button(name).Press();
}
void TouchInputSource::ReleaseButton(const std::string& name) {
    Button(name).Release();
}
void TouchInputSource::PushAxisPositive(const std::string& name) {
    Axis(name).SetValue(1.0f);
}
void TouchInputSource::PushAxisNegative(const std::string& name) {
    Axis(name).SetValue(-1.0f);
}
void TouchInputSource::CentreAxis(const std::string& name) {
    Axis(name).SetValue(0.0f);
}
void TouchInputSource::SetAxisValue(const std::string& name, float value) {
    Axis(name).SetValue(value);
}

}  // namespace blockbox
