#include "engine/input/MouseEvents.h"

#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

struct MouseEventsState {
    MouseEvents::Picker picker;
    Ref<GameObject> pressed;  // got OnMouseDown, waits for the release
};

MouseEventsState& State() {
    static MouseEventsState state;
    return state;
}

GameObject* Pick() {
    MouseEventsState& state = State();
    if (!state.picker) {
        return nullptr;
    }
    Vector3 pointer = Input::mousePosition();
    return state.picker(Vector2(pointer.x, pointer.y));
}

template <class Message>
void Send(const Ref<GameObject>& target, Message message) {
    if (!target) {
        return;
    }
    // A copy: a handler may add or remove components.
    for (const Ref<Behaviour>& behaviour : target->GetComponents<Behaviour>()) {
        if (behaviour && behaviour->isActiveAndEnabled()) {
            Behaviour& b = *behaviour;
            World::SafeCall(b, [&] { message(b); });
        }
    }
}

}  // namespace

void MouseEvents::SetPicker(Picker picker) {
    State().picker = std::move(picker);
}

bool MouseEvents::hasPicker() {
    return static_cast<bool>(State().picker);
}

void MouseEvents::Dispatch() {
    MouseEventsState& state = State();
    if (Input::GetMouseButtonDown(0)) {
        state.pressed = Ref<GameObject>(Pick());
        if (state.pressed) {
            // Made late in the last frame, the pressed object's behaviours have not started
            // yet: a handler must not run before the Start that prepares it.
            World& world = World::Get();
            world.objects().WakePending();
            world.behaviours().RunStarts();
        }
        Send(state.pressed, [](Behaviour& b) { b.OnMouseDown(); });
    }
    if (Input::GetMouseButtonUp(0)) {
        Ref<GameObject> pressed = std::exchange(state.pressed, nullptr);
        if (!pressed) {
            return;
        }
        Send(pressed, [](Behaviour& b) { b.OnMouseUp(); });
        if (pressed && Pick() == pressed.get()) {
            Send(pressed, [](Behaviour& b) { b.OnMouseUpAsButton(); });
        }
    }
}

void MouseEvents::Reset() {
    State().pressed = nullptr;
}

}  // namespace engine
