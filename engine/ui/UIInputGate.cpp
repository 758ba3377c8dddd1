/*
 * Answers whether the UI has a claim on a pointer, by a raycast for the point and by the current
 * EventSystem for captures; without an event system nothing counts as captured.
 */
#include "engine/ui/UIInputGate.h"

#include <utility>

#include "engine/ui/EventSystem.h"
#include "engine/ui/UIRaycaster.h"

namespace engine {

bool UIInputGate::IsPointerOverUI(const Vector2& screenPoint) {
    return UIRaycaster::RaycastTop(screenPoint).isValid();
}

bool UIInputGate::IsPointerCaptured(int pointerId) {
    EventSystem* system = EventSystem::current();
    return system && system->PointerCapturedByUI(pointerId);
}

bool UIInputGate::AnyPointerCaptured() {
    EventSystem* system = EventSystem::current();
    return system && system->AnyPointerCapturedByUI();
}

MouseEvents::Picker UIInputGate::Guard(MouseEvents::Picker scenePicker) {
    return [scene = std::move(scenePicker)](const Vector2& point) -> GameObject* {
        // A pointer held by the UI blocks the scene everywhere, even where no graphic lies under
        // the point.
        if (AnyPointerCaptured() || IsPointerOverUI(point)) {
            return nullptr;
        }
        return scene ? scene(point) : nullptr;
    };
}

}  // namespace engine
