#pragma once
// The target of a quit button.
#include "engine/core/Behaviour.h"
#include "engine/coroutine/Coroutine.h"

namespace blockbox {

class QuitHelper : public engine::Behaviour {
public:
    // Releases unused assets, then asks the application to quit.
    void Quit();
    void LogMessage();
    engine::Coroutine WaitOneSecond();
};

}  // namespace blockbox
