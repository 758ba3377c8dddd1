#include "engine/tween/TweenSystem.h"

#include "engine/core/Player.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

bool& Installed() {
    static bool installed = false;
    return installed;
}

// Animators run at order 0 of the same phase.
constexpr int kOrder = 100;

}  // namespace

void TweenSystem::Install() {
    if (Installed()) {
        return;
    }
    Installed() = true;
    Player::AddSystem(
        FramePhase::AfterUpdate,
        [] { Tweens::Update(Time::deltaTime(), Time::unscaledDeltaTime()); }, kOrder);
}

bool TweenSystem::installed() {
    return Installed();
}

}  // namespace engine
