/*
 * Runs one recording from start to export. StartRecording builds the clock, the recorder and the
 * camera input that joins them; StopRecording takes them down in the reverse direction, waits for
 * the file and passes it to the exporter, whose answer reaches OnExported. The `recording` flag
 * guards both ends: a second start or a stop without a start does nothing to the recorder.
 */
#include "game/sharing/ReplayRecorder.h"

#include <filesystem>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/kits/CameraInput.h"
#include "engine/kits/FileExporter.h"
#include "engine/kits/RealtimeClock.h"
#include "engine/kits/VideoRecorder.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/foundation/EditorState.h"
#include "game/sharing/BuildReplay.h"
#include "game/sharing/SharingNames.h"
#include "game/sharing/SwipeArrowGate.h"

namespace blockbox {

using engine::Debug;
using N = SharingNames;

ReplayRecorder::ReplayRecorder() = default;
// Defined here, where the engine types held by unique_ptr are complete; the header only declares
// them forward. The camera input is declared last and so is destroyed first, before the recorder
// it refers to.
ReplayRecorder::~ReplayRecorder() = default;

void ReplayRecorder::Awake() {
    instance = GetComponent<ReplayRecorder>();
    recording = false;
    if (auto holder = engine::GameObject::FindWithTag(N::replayTag)) {
        buildReplay = holder->GetComponent<BuildReplay>();
    }
    editorState = EditorState::instance;
}

void ReplayRecorder::OnDestroy() {
    // The camera input goes first because it was built on the recorder.
    if (cameraInput_) {
        cameraInput_->Dispose();
    }
    if (recorder_) {
        recorder_->Dispose();
    }
    // A newer recorder may have taken over `instance` in its Awake, so it is cleared only while it
    // still points here.
    if (instance.get() == this) {
        instance = nullptr;
    }
}

void ReplayRecorder::StartWithoutGate() {
    if ((buildReplay && buildReplay->replaying) ||
        (editorState && (editorState->hudModeLocked || editorState->saveStarted))) {
        return;
    }
    StartRecording();
    if (buildReplay) {
        buildReplay->Play();
    }
}

void ReplayRecorder::ShowGate() {
    if (SwipeArrowGate::instance) {
        SwipeArrowGate::instance->Show();
    }
}

void ReplayRecorder::StartRecording() {
    if (recording) {
        return;
    }
    recording = true;
    // The override is moved out, so it serves a single recording; the next one runs on the
    // real-time clock unless it is set again.
    clock_ = clockOverride ? std::move(clockOverride) : std::make_unique<engine::RealtimeClock>();
    recorder_ = std::make_unique<engine::VideoRecorder>(
        N::videoWidth, N::videoHeight, N::videoFrameRate, N::videoBitRate, N::videoKeyframeInterval,
        "", N::videoPreset);
    cameraInput_ =
        std::make_unique<engine::CameraInput>(*recorder_, *clock_, engine::Camera::allCameras());
    Debug::Log("ReplayRecorder: recording started");
}

engine::Coroutine ReplayRecorder::StopRecording() {
    // The indicator goes off even when no recording is running.
    if (indicator) {
        indicator->SetActive(false);
    }
    if (!recording || !recorder_) {
        co_return;
    }
    // Cleared before the wait below, so a second stop during it returns early.
    recording = false;
    Debug::Log("ReplayRecorder: recording stopped");
    // Camera frames must end before the file is finished.
    cameraInput_->Dispose();
    auto finish = recorder_->FinishWriting();
    co_yield finish;
    cameraInput_.reset();
    recorder_.reset();
    if (finish->path.empty()) {
        Debug::LogWarning("ReplayRecorder: the video could not be made: " + finish->error);
        co_return;
    }
    lastVideoPath = finish->path;
    Debug::Log("ReplayRecorder: video written to " + lastVideoPath);
    engine::Ref<ReplayRecorder> self = GetComponent<ReplayRecorder>();
    std::string path = lastVideoPath;
    // The path is captured by value and `self` is tested, so the exported file is still removed if
    // this component is gone by then. After a failed export the video and lastVideoPath both stay.
    engine::FileExporter::Export(path, [self, path](bool success, const std::string& message) {
        if (success) {
            // The exported copy is the user's; the app's own one would only fill its folder.
            std::error_code error;
            // With the error_code form a failed removal is ignored instead of throwing.
            std::filesystem::remove(path, error);
        } else {
            Debug::LogWarning("ReplayRecorder: export failed: " + message);
        }
        if (self) {
            if (success) {
                self->lastVideoPath.clear();
            }
            self->OnExported(success);
        }
    });
    Debug::Log("ReplayRecorder: export permission " +
               std::to_string(static_cast<int>(engine::FileExporter::permission())));
}

void ReplayRecorder::OnExported(bool success) {
    if (!success) {
        return;
    }
    if (exportNoticeText) {
        exportNoticeText->text = N::exportSuccessText;
    }
    if (exportNotice) {
        exportNotice->SetActive(true);
    }
}

}  // namespace blockbox
