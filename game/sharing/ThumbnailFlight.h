#pragma once
// The thumbnail's flight to its button after a save or share: each frame it closes
// `flySpeed` x frame time of the remaining way and shrinks with the distance; within 0.05
// it is put back at the screen's centre, hidden, and the button grows by `grow` and
// shrinks back (factor `pulse` x frame time each frame). `done` is set at the end.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/coroutine/Coroutine.h"
#include "engine/math/Vector3.h"

namespace blockbox {

struct FlightSettings {
    engine::Vector3 target;
    float flySpeed = 2.0f;
    std::string buttonTag;
    engine::Vector3 grow;
    float pulse = 5.0f;
};

class ThumbnailFlight {
public:
    ThumbnailFlight() = delete;

    static engine::Coroutine Fly(engine::Ref<engine::GameObject> thumbnail, FlightSettings settings,
                                 std::function<void()> done);
};

}  // namespace blockbox
