#include "engine/input/InputSystem.h"

#include "engine/core/Player.h"
#include "engine/input/InputState.h"
#include "engine/input/MouseEvents.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
bool isInstalled = false;
}

void InputSystem::Install() {
    if (isInstalled) {
        return;
    }
    isInstalled = true;
    Player::AddSystem(
        FramePhase::Input, [] { InputState::Get().RunFrame(Time::unscaledDeltaTime()); },
        kStateOrder);
    Player::AddSystem(
        FramePhase::Input, [] { MouseEvents::Dispatch(); }, kMouseEventsOrder);
}

bool InputSystem::installed() {
    return isInstalled;
}

}  // namespace engine
