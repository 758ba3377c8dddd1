#pragma once
// The record button: a tap (with the editor free, the level ready and no gate arrow up)
// opens the grown-up gate; passing it starts the recording and the replay that fills it.
#include "engine/core/Behaviour.h"

namespace blockbox {

class BuildReplay;
class EditorState;
class ReplayRecorder;
class SwipeArrowGate;

class RecordButton : public engine::Behaviour {
public:
    void Start() override;
    virtual void OnGatePassed();
    virtual void ShowGate();
    void Update() override;

    // ---- fields ----
    bool recorderBusy = false;
    engine::Ref<EditorState> editorState;
    engine::Ref<ReplayRecorder> replayRecorder;
    engine::Ref<BuildReplay> buildReplay;
    engine::Ref<SwipeArrowGate> gate;
};

}  // namespace blockbox
