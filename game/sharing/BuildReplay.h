#pragma once
// The piece-by-piece replay of the build, on the replay button's object. So far it keeps
// the flag that other screens test: `replaying` is true while a replay runs (the palette,
// the one-finger turn, the template loader and the autosave hold back then).
#include "engine/core/Behaviour.h"

namespace blockbox {

class BuildReplay : public engine::Behaviour {
public:
    bool replaying = false;
};

}  // namespace blockbox
