/*
 * Answers reads straight from the engine's input by name, without consulting the axis, button and
 * pointer state kept in the base class. The calls that would press, release or move something all
 * end in Refuse.
 */
#include "game/figures/HardwareInputSource.h"

#include "engine/input/Input.h"
#include "game/figures/FigureNames.h"

using engine::Input;

namespace blockbox {
namespace {

// The noreturn mark tells the compiler that control does not come back, and the one shared throw
// gives each refused call the same std::logic_error message.
[[noreturn]] void Refuse() {
    throw std::logic_error(FigureNames::hardwareSetterMessage);
}

}  // namespace

float HardwareInputSource::GetAxis(const std::string& name, bool raw) {
    return raw ? Input::GetAxisRaw(name) : Input::GetAxis(name);
}
bool HardwareInputSource::GetButton(const std::string& name) {
    return Input::GetButton(name);
}
bool HardwareInputSource::GetButtonDown(const std::string& name) {
    return Input::GetButtonDown(name);
}
bool HardwareInputSource::GetButtonUp(const std::string& name) {
    return Input::GetButtonUp(name);
}
void HardwareInputSource::PressButton(const std::string&) {
    Refuse();
}
void HardwareInputSource::ReleaseButton(const std::string&) {
    Refuse();
}
void HardwareInputSource::PushAxisPositive(const std::string&) {
    Refuse();
}
void HardwareInputSource::PushAxisNegative(const std::string&) {
    Refuse();
}
void HardwareInputSource::CentreAxis(const std::string&) {
    Refuse();
}
void HardwareInputSource::SetAxisValue(const std::string&, float) {
    Refuse();
}
engine::Vector3 HardwareInputSource::GetPointerPosition() {
    return Input::mousePosition();
}

}  // namespace blockbox
