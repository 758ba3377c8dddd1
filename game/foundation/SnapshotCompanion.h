#pragma once
// The component beside the snapshot button whose routine runs after each snapshot.
#include "engine/coroutine/Coroutine.h"

namespace blockbox {

class SnapshotCompanion {
public:
    virtual ~SnapshotCompanion() = default;
    virtual engine::Coroutine AfterSnapshot() = 0;
};

}  // namespace blockbox
