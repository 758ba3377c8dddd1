#pragma once
// A toolbar button that saves the level into its slot, shows the busy sign and a second
// later sends SharingNames::actionTargetMethod to its own object; FinishWith (from the
// scene, with the level's new thumbnail) hides the sign and half a second later starts the
// routine SharingNames::childActionRoutine of the behaviour on its child
// SharingNames::childActionName, which reads the thumbnail from handedThumbnail. Taps are
// ignored while a replay runs, and until ResetPress.
#include "engine/core/Behaviour.h"
#include "engine/coroutine/Coroutine.h"

namespace engine {
class Texture2D;
}

namespace blockbox {

class BuildReplay;
class LevelStore;

class TimedActionButton : public engine::Behaviour {
public:
    static constexpr float followUpDelay = 1.0f;
    static constexpr float finishDelay = 0.5f;

    void Start() override;
    virtual engine::Coroutine TimedAction();
    // The level's new thumbnail is ready: hide the busy sign, then hand it on.
    virtual engine::Coroutine FinishWith(engine::Ref<engine::Texture2D> thumbnail);
    virtual void ResetPress();
    void Update() override;

    // The child's behaviour receives this texture before its routine starts.
    engine::Ref<engine::Texture2D> handedThumbnail;

    // ---- fields ----
    engine::Ref<LevelStore> levelStore;
    engine::Ref<BuildReplay> buildReplay;
    bool pressed = false;
    engine::Ref<engine::Behaviour> childTarget;
    engine::Ref<engine::GameObject> busyIndicatorObject;
};

}  // namespace blockbox
