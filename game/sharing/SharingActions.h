#pragma once
// One call each for the editor's action buttons and the scripted runs: the local save, the
// online share (capture, then the upload of that capture), the record button's gate and the
// replay. Each returns false, with a log line, when its component is not in the scene.
namespace blockbox {

class SharingActions {
public:
    SharingActions() = delete;

    // CreationSaver::Save on the saver's instance.
    static bool SaveCreation();
    // CreationUploader::Share on the uploader (found by its tag); the upload follows the
    // capture by itself.
    static bool ShareCreation();
    // What a tap on the record button does: shows the grown-up gate, whose pass starts the
    // recording and the replay.
    static bool RecordReplay();
    // A replay without recording, as the replay button's tap.
    static bool PlayReplay();
};

}  // namespace blockbox
