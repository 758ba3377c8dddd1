/*
 * Adds Tweens::Update to the player's frame loop, with one function-local SystemInstall recording
 * whether that has been done.
 */
#include "engine/tween/TweenSystem.h"

#include "engine/core/Player.h"
#include "engine/core/SystemInstall.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

SystemInstall& Installed() {
    static SystemInstall install;
    return install;
}

// Animators run at order 0 of the same phase.
constexpr int kOrder = 100;

}  // namespace

void TweenSystem::Install() {
    // Tweens::Register calls this for each new tween, so a repeat must stop before adding a second
    // pass.
    if (!Installed().Join()) {
        return;
    }
    Player::AddSystem(
        FramePhase::AfterUpdate,
        [] { Tweens::Update(Time::deltaTime(), Time::unscaledDeltaTime()); }, kOrder);
}

bool TweenSystem::installed() {
    return Installed().joined();
}

}  // namespace engine
