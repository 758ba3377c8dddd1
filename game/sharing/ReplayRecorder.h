#pragma once
// Records the replay into a 900 x 600, 30 fps H.264 video without sound: StartRecording
// feeds every camera into the recorder each frame, StopRecording finishes the file and hands
// it to the file exporter; after a successful export the video is removed from the app's
// folder and the notice shows. A recording that fails, or is dropped, leaves no file.
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/coroutine/Coroutine.h"

namespace engine {
class CameraInput;
class RecordingClock;
class Text;
class VideoRecorder;
}  // namespace engine

namespace blockbox {

class BuildReplay;
class EditorState;

class ReplayRecorder : public engine::Behaviour {
public:
    static inline engine::Ref<ReplayRecorder> instance;

    ReplayRecorder();
    ~ReplayRecorder() override;

    void Awake() override;
    // A recording replay without the gate; nothing while a replay runs or a save is asked.
    virtual void StartWithoutGate();
    static void ShowGate();
    virtual void StartRecording();
    // Finishes the file and exports it; the routine ends when the export is handed over.
    virtual engine::Coroutine StopRecording();
    void OnDestroy() override;
    // The exporter's answer.
    virtual void OnExported(bool success);

    // ---- fields ----
    bool recording = false;
    engine::Ref<EditorState> editorState;
    engine::Ref<engine::GameObject> indicator;
    engine::Ref<BuildReplay> buildReplay;
    engine::Ref<engine::GameObject> exportNotice;
    engine::Ref<engine::Text> exportNoticeText;
    // The path of the last finished video (empty once exported or when none was made).
    std::string lastVideoPath;
    // Tests and the benchmark record at an exact frame rate instead of the wall clock.
    std::unique_ptr<engine::RecordingClock> clockOverride;

private:
    std::unique_ptr<engine::VideoRecorder> recorder_;
    std::unique_ptr<engine::RecordingClock> clock_;
    std::unique_ptr<engine::CameraInput> cameraInput_;
};

}  // namespace blockbox
