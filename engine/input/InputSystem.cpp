/*
 * Registers two Input phase systems, the InputState update and mouse message dispatch, once Join
 * accepts the install.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/Player.h"
#include "engine/core/SystemInstall.h"
#include "engine/input/InputState.h"
#include "engine/input/MouseEvents.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
SystemInstall install;
}

void InputSystem::Install() {
    if (!install.Join()) {
        return;
    }
    // Takes the unscaled frame time, which RunFrame adds to the input clock.
    Player::AddSystem(
        FramePhase::Input, [] { InputState::Get().RunFrame(Time::unscaledDeltaTime()); },
        kStateOrder);
    Player::AddSystem(
        FramePhase::Input, [] { MouseEvents::Dispatch(); }, kMouseEventsOrder);
}

bool InputSystem::installed() {
    return install.joined();
}

}  // namespace engine
