/*
 * Forwards virtual-input calls to one of two process-wide sources, built together on first use.
 * SelectSource only moves the active pointer, so axes and buttons registered in the source left
 * behind are still there when it is selected again. The active source is looked up anew at each
 * call, so a switch takes effect from the next call on.
 */
#include "game/figures/InputRegistry.h"

#include <stdexcept>

#include "game/figures/HardwareInputSource.h"
#include "game/figures/TouchInputSource.h"

namespace blockbox {
namespace {

struct Sources {
    // The order of members matters: they are initialised top to bottom, and active takes its value
    // from touch, which must exist by then.
    std::unique_ptr<TouchInputSource> touch = std::make_unique<TouchInputSource>();
    std::unique_ptr<HardwareInputSource> hardware = std::make_unique<HardwareInputSource>();
    InputSource* active = touch.get();
};

Sources& All() {
    // A function-local static is built on the first call, so code running during static
    // initialisation elsewhere can already use the registry.
    static Sources sources;
    return sources;
}

}  // namespace

InputSource& InputRegistry::ActiveSource() {
    return *All().active;
}

void InputRegistry::SelectSource(int mode) {
    Sources& s = All();
    if (mode == 0) {
        s.active = s.touch.get();
    } else if (mode == 1) {
        s.active = s.hardware.get();
    }
}

void InputRegistry::Reset() {
    // Move assignment hands over the new sources without relocating them, so the copied active
    // pointer stays valid. The old sources are destroyed here, and references taken earlier from
    // ActiveSource dangle.
    All() = Sources();
}

bool InputRegistry::HasAxis(const std::string& name) {
    return ActiveSource().HasAxis(name);
}
bool InputRegistry::HasButton(const std::string& name) {
    return ActiveSource().HasButton(name);
}
void InputRegistry::AddAxis(const std::shared_ptr<InputAxisState>& state) {
    ActiveSource().AddAxis(state);
}
void InputRegistry::AddButton(const std::shared_ptr<InputButtonState>& state) {
    ActiveSource().AddButton(state);
}
void InputRegistry::RemoveAxis(const char* name) {
    // Checked here because building a std::string from a null pointer for the source's RemoveAxis
    // would be undefined behaviour.
    if (!name) {
        throw std::invalid_argument("InputRegistry::RemoveAxis: name is null");
    }
    ActiveSource().RemoveAxis(name);
}
void InputRegistry::RemoveButton(const std::string& name) {
    ActiveSource().RemoveButton(name);
}
std::shared_ptr<InputAxisState> InputRegistry::FindAxis(const std::string& name) {
    return ActiveSource().FindAxis(name);
}
float InputRegistry::GetAxis(const std::string& name) {
    return ActiveSource().GetAxis(name, false);
}
float InputRegistry::GetAxisRaw(const std::string& name) {
    return ActiveSource().GetAxis(name, true);
}
bool InputRegistry::GetButton(const std::string& name) {
    return ActiveSource().GetButton(name);
}
bool InputRegistry::GetButtonDown(const std::string& name) {
    return ActiveSource().GetButtonDown(name);
}
bool InputRegistry::GetButtonUp(const std::string& name) {
    return ActiveSource().GetButtonUp(name);
}
void InputRegistry::PressButton(const std::string& name) {
    ActiveSource().PressButton(name);
}
void InputRegistry::ReleaseButton(const std::string& name) {
    ActiveSource().ReleaseButton(name);
}
void InputRegistry::PushAxisPositive(const std::string& name) {
    ActiveSource().PushAxisPositive(name);
}
void InputRegistry::PushAxisNegative(const std::string& name) {
    ActiveSource().PushAxisNegative(name);
}
void InputRegistry::CentreAxis(const std::string& name) {
    ActiveSource().CentreAxis(name);
}
void InputRegistry::SetAxisValue(const std::string& name, float value) {
    ActiveSource().SetAxisValue(name, value);
}
engine::Vector3 InputRegistry::GetPointerPosition() {
    return ActiveSource().GetPointerPosition();
}
void InputRegistry::SetPointerX(float v) {
    ActiveSource().SetPointerX(v);
}
void InputRegistry::SetPointerY(float v) {
    ActiveSource().SetPointerY(v);
}
void InputRegistry::SetPointerZ(float v) {
    ActiveSource().SetPointerZ(v);
}

}  // namespace blockbox
