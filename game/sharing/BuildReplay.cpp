/*
 * Hides the board's pieces and brings them back one at a time on a timer while a coroutine turns
 * the board pivot. Play and a press on the button both set replaying and the input lock, then go
 * through Begin to HideAndStart; from there RevealNext reschedules itself until the last piece
 * shows. That last call raises finished, and Update then cleans up in EndReplay, which also ends a
 * recording if one was requested. replaying must be true before Begin, because TurnBoard runs only
 * while it holds.
 */
#include "game/sharing/BuildReplay.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/ui/GUITexture.h"
#include "game/board/BoardNames.h"
#include "game/board/PieceKinds.h"
#include "game/board/PieceParts.h"
#include "game/figures/FigureWalker.h"
#include "game/figures/FigureWalkerPlaced.h"
#include "game/foundation/AnimatorDriver.h"
#include "game/foundation/EditorState.h"
#include "game/foundation/PrefsStore.h"
#include "game/foundation/SettingsKeys.h"
#include "game/foundation/SoundManager.h"
#include "game/sharing/ReplayRecorder.h"
#include "game/sharing/SharingNames.h"
#include "game/sharing/SwipeArrowGate.h"

namespace blockbox {

using engine::GameObject;
using engine::Input;

void BuildReplay::Start() {
    boardPivot = GameObject::FindWithTag(SharingNames::pivotTag);
    if (auto holder = GameObject::Find(SharingNames::gateObjectName)) {
        gate = holder->GetComponent<SwipeArrowGate>();
    }
    editorState = EditorState::instance;
    if (auto holder = GameObject::Find(SharingNames::recorderObjectName)) {
        replayRecorder = holder->GetComponent<ReplayRecorder>();
    }
}

float BuildReplay::RevealStepFor(float duration, int pieceCount) {
    if (pieceCount <= 0) {
        return maxRevealStep;
    }
    return std::min(duration / static_cast<float>(pieceCount), maxRevealStep);
}

void BuildReplay::Play() {
    if (replaying) {
        return;
    }
    // Set before Begin, because a board without pieces runs RevealNext inside it, and that call
    // starts EndRoutine only when a recording is requested.
    recordingRequested = true;
    replaying = true;
    if (editorState) {
        editorState->inputLocked = true;
    }
    Begin();
    for (const auto& object : hiddenDuringRecording) {
        if (object) {
            object->SetActive(false);
        }
    }
    SetOwnButtonEnabled(false);
}

void BuildReplay::Update() {
    bool canStart = editorState && !editorState->inputLocked && editorState->levelReady &&
                    !(gate && gate->shown) && !replaying;
    if (canStart && Input::GetMouseButtonDown(0) && Input::touchCount() <= 1) {
        auto button = GetComponent<engine::GUITexture>();
        if (button && button->enabled() && button->HitTest(Input::mousePosition())) {
            replaying = true;
            editorState->inputLocked = true;
            PrefsStore::SetBool(SettingsKeys::lockBlockKey, true);
            if (SoundManager::instance) {
                SoundManager::instance->PlayClickSound();
            }
            Begin();
        }
    }
    // Tested apart from the press, so a replay started by Play ends here too.
    if (finished) {
        EndReplay();
    }
}

void BuildReplay::OnDisable() {
    if (replaying) {
        // RevealAll has to come first: EndReplay clears revealAll, and a flag left standing would
        // end the next replay at its first reveal.
        RevealAll();
        EndReplay();
    }
}

void BuildReplay::EndReplay() {
    if (SoundManager::instance) {
        SoundManager::instance->PlayClickSound();
    }
    finished = false;
    replaying = false;
    revealAll = false;
    if (editorState) {
        editorState->inputLocked = false;
        editorState->boardSettled = true;
    }
    PrefsStore::SetBool(SettingsKeys::lockBlockKey, false);
    turnSpeed *= 2.0f;
    if (recordingRequested) {
        EndRecording();
    }
}

void BuildReplay::Begin() {
    BeforeReplay();
    HideAndStart();
}

void BuildReplay::HideAndStart() {
    nextIndex = 0;
    // The list and its count are fixed here, so RevealNext walks the same pieces by index however
    // the board changes meanwhile.
    pieces = GameObject::FindGameObjectsWithTag(BoardNames::pieceTag);
    replayPieceCount = static_cast<int>(pieces.size());
    for (const auto& piece : pieces) {
        piece->SetActive(false);
    }
    StartCoroutine(TurnBoard(), "TurnBoard");
    revealStep = RevealStepFor(revealDuration, replayPieceCount);
    if (replayPieceCount == 0) {
        RevealNext();  // nothing to wait for
        return;
    }
    Invoke([this] { RevealNext(); }, firstRevealDelay, "RevealNext");
}

engine::Coroutine BuildReplay::TurnBoard() {
    if (!boardPivot) {
        co_return;
    }
    // The quaternion's y is taken as degrees: a turned board starts near 0, not at its angle.
    boardAngle = boardPivot->transform()->rotation().y;
    float direction = engine::Random::Range(0, 2) == 0 ? -1.0f : 1.0f;
    while (replaying && boardPivot) {
        // The step is per frame, not per second: 20 * 5 * 0.02 turns the board by 2 degrees each
        // pass, in a direction drawn once per replay.
        boardAngle += turnSpeed * direction * turnFactor * 0.02f;
        boardPivot->transform()->SetLocalRotation(
            engine::Quaternion::Euler(0.0f, boardAngle, 0.0f));
        co_yield nullptr;
    }
}

void BuildReplay::RevealPiece(const engine::Ref<GameObject>& piece) {
    if (!piece) {
        return;  // deleted while hidden
    }
    piece->SetActive(true);
    // A piece of unknown kind still shows, but its animated part and figures are left as they are.
    std::optional<int> kind = PieceKinds::KindOf(*piece);
    if (!kind) {
        return;
    }
    if (const char* path = PieceParts::AnimatedPartPath(*kind)) {
        if (auto part = piece->transform()->Find(path)) {
            if (auto driver = part->gameObject()->GetComponent<AnimatorDriver>()) {
                driver->ResetState();
            }
        }
    }
    // The figures standing on the piece go back onto the board with it.
    for (const auto& walker : piece->GetComponentsInChildren<FigureWalker>(true)) {
        walker->PlaceOnBoard();
    }
    for (const auto& walker : piece->GetComponentsInChildren<FigureWalkerPlaced>(true)) {
        walker->PlaceOnBoard();
    }
}

// The index moves on before the end test, so the call that shows the last piece also ends the run:
// three pieces show at about 0.3, 0.5 and 0.7 s, and the third call raises finished. With no
// pieces the first call shows nothing and ends at once.
void BuildReplay::RevealNext() {
    if (nextIndex < replayPieceCount) {
        RevealPiece(pieces[nextIndex]);
    }
    ++nextIndex;
    if (nextIndex >= replayPieceCount || revealAll) {
        finished = true;
        turnSpeed *= 0.5f;
        if (recordingRequested) {
            StartCoroutine(EndRoutine(), "EndRoutine");
        }
        return;
    }
    Invoke([this] { RevealNext(); }, revealStep, "RevealNext");
}

// Update's EndReplay and this routine both lead to EndRecording; whichever comes first stops the
// recording, and the other finds recordingRequested cleared.
engine::Coroutine BuildReplay::EndRoutine() {
    co_yield engine::WaitForFixedUpdate();
    if (recordingRequested) {
        engine::Debug::Log("BuildReplay: the recorded replay is over");
        EndRecording();
    }
}

void BuildReplay::EndRecording() {
    if (!recordingRequested) {
        return;
    }
    recordingRequested = false;
    for (const auto& object : hiddenDuringRecording) {
        if (object) {
            object->SetActive(true);
        }
    }
    SetOwnButtonEnabled(true);
    if (replayRecorder) {
        // Runs on the recorder and not on this component, whose own routines die when EndRecording
        // is reached through OnDisable.
        replayRecorder->StartCoroutine(replayRecorder->StopRecording());
    }
}

void BuildReplay::RevealAll() {
    revealAll = true;
    for (const auto& piece : pieces) {
        if (piece) {
            piece->SetActive(true);
        }
    }
}

void BuildReplay::SetOwnButtonEnabled(bool enabled) {
    if (auto button = GetComponent<engine::GUITexture>()) {
        button->SetEnabled(enabled);
    }
}

}  // namespace blockbox
