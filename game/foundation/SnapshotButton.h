#pragma once
// Saves a screenshot into the photo album, then runs its companion's routine.
#include "engine/core/Behaviour.h"
#include "engine/coroutine/Coroutine.h"

namespace blockbox {

class SnapshotCompanion;

class SnapshotButton : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;
    engine::Coroutine SnapshotRoutine();

    SnapshotCompanion* companion = nullptr;
};

}  // namespace blockbox
