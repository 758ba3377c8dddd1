#pragma once
// The piece-by-piece replay of the build, on the replay button's object: every piece is
// hidden and the pieces come back one by one (the first 0.3 s after the start, then one
// every min(revealDuration / count, 0.2) s) while the board turns. A tap on the button
// replays on its own; Play replays for a recording, which the last reveal stops. A board
// without pieces ends at once (stopping any recording). Figures on revealed pieces are put
// back on the board through their PlaceOnBoard.
//
// `replaying` is true while a replay runs (the palette, the one-finger turn, the template
// loader, the autosave and the timed button hold back then).
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/coroutine/Coroutine.h"
#include "engine/math/Vector3.h"

namespace engine {
class GUITexture;
}

namespace blockbox {

class EditorState;
class ReplayRecorder;
class SwipeArrowGate;

class BuildReplay : public engine::Behaviour {
public:
    static constexpr float firstRevealDelay = 0.3f;
    static constexpr float maxRevealStep = 0.2f;

    void Start() override;
    virtual void Begin();
    virtual void BeforeReplay() {}
    virtual void AfterReplay(const engine::Vector3&) {}
    // Shows every remaining piece now; the next reveal ends the replay.
    virtual void RevealAll();
    virtual void HideAndStart();
    virtual engine::Coroutine TurnBoard();
    virtual void RevealNext();
    virtual engine::Coroutine EndRoutine();
    // The replay of a recording; nothing while one runs.
    virtual void Play();
    void Update() override;
    // Its routines and timed reveals die with it, so a replay that is running ends now:
    // every piece shows and the editor is free again.
    void OnDisable() override;

    // min(duration / count, 0.2) seconds (0.2 for no pieces).
    static float RevealStepFor(float revealDuration, int pieceCount);

    // ---- fields ----
    bool replaying = false;
    bool revealAll = false;
    bool finished = false;
    std::vector<engine::Ref<engine::GameObject>> pieces;
    float boardAngle = 0.0f;
    float turnFactor = 5.0f;
    float turnSpeed = 20.0f;
    int replayPieceCount = 0;
    int nextIndex = 0;
    engine::Ref<engine::GameObject> boardPivot;
    engine::Ref<EditorState> editorState;
    engine::Ref<ReplayRecorder> replayRecorder;
    float revealDuration = 5.0f;
    float revealStep = maxRevealStep;
    bool recordingRequested = false;
    engine::Ref<SwipeArrowGate> gate;
    std::vector<engine::Ref<engine::GameObject>> hiddenDuringRecording;

private:
    void RevealPiece(const engine::Ref<engine::GameObject>& piece);
    void EndReplay();
    // Shows what the recording hid and stops the recording, once per recording.
    void EndRecording();
    void SetOwnButtonEnabled(bool enabled);
};

}  // namespace blockbox
