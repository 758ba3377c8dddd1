/*
 * Answers the game's questions about this frame's input by passing each one to the single
 * InputState, or to the InputAxes table when the question is about a named axis or button. Almost
 * nothing is kept here: the readings live in that state, and the public switches in the header are
 * the only data of the class itself. Input enters the other way, through HandleSdlEvent, which
 * hands the SDL event and the same state to SdlInput.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/input/InputAxes.h"
#include "engine/input/InputSimulator.h"
#include "engine/input/InputState.h"
#include "engine/input/MouseEvents.h"
#include "engine/input/SdlInput.h"

namespace engine {
namespace {

InputState& State() {
    return InputState::Get();
}

// KeyCode::None doubles as the "no such name" answer, so it is turned into an exception here and
// never reaches the state as a key to look up.
KeyCode Named(std::string_view name) {
    KeyCode key = KeyCodeFromName(name);
    if (key == KeyCode::None) {
        throw std::invalid_argument("Input Key named: " + std::string(name) + " is unknown");
    }
    return key;
}

// Relies on the mouse codes being consecutive from Mouse0: button 2 becomes Mouse0 + 2. The
// callers check ValidButton first, so an out-of-range number is never cast to some unrelated key.
KeyCode MouseKey(int button) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}

bool ValidButton(int button) {
    return button >= 0 && button <= 6;
}

}  // namespace

int Input::touchCount() {
    // With multiTouchEnabled off, three touches count as 1 and none stays 0. GetTouch and
    // touches() both take their limit from here, so GetTouch(1) then throws even while the state
    // holds a second finger.
    int count = State().touchCount();
    return multiTouchEnabled ? count : std::min(count, 1);
}

Touch Input::GetTouch(int index) {
    if (index < 0 || index >= touchCount()) {
        throw std::out_of_range("Touch index " + std::to_string(index) + " is out of bounds (" +
                                std::to_string(touchCount()) + " touches)");
    }
    return State().touch(index);
}

std::vector<Touch> Input::touches() {
    std::vector<Touch> result;
    for (int i = 0; i < touchCount(); ++i) {
        result.push_back(State().touch(i));
    }
    return result;
}

Vector3 Input::mousePosition() {
    return Vector3(State().mousePosition());
}
Vector2 Input::mousePositionDelta() {
    return State().mouseDelta();
}
Vector2 Input::mouseScrollDelta() {
    return State().scrollDelta();
}

bool Input::GetMouseButton(int button) {
    return ValidButton(button) && State().KeyHeld(MouseKey(button));
}
bool Input::GetMouseButtonDown(int button) {
    return ValidButton(button) && State().KeyDown(MouseKey(button));
}
bool Input::GetMouseButtonUp(int button) {
    return ValidButton(button) && State().KeyUp(MouseKey(button));
}

bool Input::GetKey(KeyCode key) {
    return State().KeyHeld(key);
}
bool Input::GetKeyDown(KeyCode key) {
    return State().KeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return State().KeyUp(key);
}
bool Input::GetKey(std::string_view name) {
    return GetKey(Named(name));
}
bool Input::GetKeyDown(std::string_view name) {
    return GetKeyDown(Named(name));
}
bool Input::GetKeyUp(std::string_view name) {
    return GetKeyUp(Named(name));
}
bool Input::anyKey() {
    return State().AnyHeld();
}
bool Input::anyKeyDown() {
    return State().AnyDown();
}
const std::string& Input::inputString() {
    return State().inputString();
}

float Input::GetAxis(std::string_view axisName) {
    return InputAxes::Value(axisName, false);
}
float Input::GetAxisRaw(std::string_view axisName) {
    return InputAxes::Value(axisName, true);
}
bool Input::GetButton(std::string_view buttonName) {
    return InputAxes::Button(buttonName, InputAxes::ButtonState::Held);
}
bool Input::GetButtonDown(std::string_view buttonName) {
    return InputAxes::Button(buttonName, InputAxes::ButtonState::Down);
}
bool Input::GetButtonUp(std::string_view buttonName) {
    return InputAxes::Button(buttonName, InputAxes::ButtonState::Up);
}
void Input::ResetInputAxes() {
    InputAxes::ResetValues();
}

Vector3 Input::acceleration() {
    return State().acceleration();
}

void Input::HandleSdlEvent(const SDL_Event& event) {
    SdlInput::Translate(event, State());
}

void Input::Reset() {
    // The script queue has to go along with the state: a gesture left half played would go on
    // sending moves for a finger the state no longer has. The axis entries themselves stay; only
    // their smoothed values return to 0.
    State().Reset();
    InputSimulator::Clear();
    InputAxes::ResetValues();
    MouseEvents::Reset();
}

}  // namespace engine
