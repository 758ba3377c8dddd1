#pragma once
// The splash screen: after 2 s the object's picture and its second child (the logo) come
// up, and 2 s later the next scene loads.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/coroutine/Coroutine.h"
#include "game/foundation/FoundationNames.h"

namespace blockbox {

class SplashSequence : public engine::Behaviour {
public:
    static constexpr float firstWait = 2.0f;
    static constexpr float logoWait = 2.0f;

    void Start() override;
    engine::Coroutine Run();

    // ---- fields ----
    std::string nextScene = FoundationNames::menuSceneName;
};

}  // namespace blockbox
