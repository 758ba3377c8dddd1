/*
 * Turns a tap on the button into a recorded replay in two steps, with the gate between them.
 * Update checks the tap and shows the gate; the callback that Start puts on the gate later runs
 * OnGatePassed, which starts the recorder and the replay. Start looks the partners up once, and a
 * missing one is tolerated by the null tests.
 */
#include "game/sharing/RecordButton.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/GUITexture.h"
#include "game/foundation/EditorState.h"
#include "game/sharing/BuildReplay.h"
#include "game/sharing/ReplayRecorder.h"
#include "game/sharing/SharingNames.h"
#include "game/sharing/SwipeArrowGate.h"

namespace blockbox {

using engine::GameObject;
using engine::Input;

void RecordButton::Start() {
    if (auto holder = GameObject::Find(SharingNames::gateObjectName)) {
        gate = holder->GetComponent<SwipeArrowGate>();
    }
    if (auto holder = GameObject::FindWithTag(SharingNames::replayTag)) {
        buildReplay = holder->GetComponent<BuildReplay>();
    }
    editorState = EditorState::instance;
    if (auto holder = GameObject::Find(SharingNames::recorderObjectName)) {
        replayRecorder = holder->GetComponent<ReplayRecorder>();
    }
    if (gate) {
        engine::Ref<RecordButton> self = GetComponent<RecordButton>();
        // The gate may outlive this button, so the callback keeps a Ref and tests it instead of
        // capturing `this`.
        gate->onPassed = [self] {
            if (self) {
                self->OnGatePassed();
            }
        };
    }
}

void RecordButton::OnGatePassed() {
    // The recorder starts first, so that the beginning of the replay is in the video.
    if (replayRecorder) {
        replayRecorder->StartRecording();
    }
    if (buildReplay) {
        buildReplay->Play();
    }
}

void RecordButton::ShowGate() {
    if (replayRecorder) {
        ReplayRecorder::ShowGate();
    }
}

void RecordButton::Update() {
    if (!Input::GetMouseButtonDown(0)) {
        return;
    }
    // Read afresh at each press, so the true set below lasts only until the next one; meanwhile
    // gate->shown blocks a second opening.
    recorderBusy = replayRecorder && replayRecorder->recording;
    auto button = GetComponent<engine::GUITexture>();
    // Without an editor state the button counts as not free and does nothing.
    bool free = editorState && !editorState->inputLocked && !editorState->hudModeLocked &&
                !editorState->panelButtonsLocked && editorState->levelReady &&
                !editorState->useAltCamera;
    if (button && button->HitTest(Input::mousePosition()) && Input::touchCount() <= 1 && free &&
        !(gate && gate->shown) && !recorderBusy) {
        recorderBusy = true;
        ShowGate();
    }
}

}  // namespace blockbox
