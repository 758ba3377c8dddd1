// BuildPiece: taking a piece off the board (the drop), the six-marker set, and hanging the
// pieces under the board and sending the board home.
#include <array>
#include <initializer_list>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "game/board/BoardObjectNames.h"
#include "game/board/BuildPiece.h"
#include "game/board/KindCounts.h"
#include "game/board/PieceCounts.h"
#include "game/board/PieceKinds.h"
#include "game/foundation/EditorState.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/UsageStats.h"

namespace blockbox {
namespace {

using N = BoardObjectNames;
using engine::Vector3;

// Pieces of these kinds are not building pieces for the last-piece rule.
bool IsExtraKind(int kind) {
    for (int extra : {19, 20, 21, 22, 30, 31, 32, 33, 34}) {
        if (kind == extra) {
            return true;
        }
    }
    return false;
}

// Throws with the piece's name when the state is missing, so callers can hold a plain reference.
EditorState& Require(const engine::Ref<EditorState>& state, const engine::GameObject& piece) {
    if (!state) {
        throw engine::NullReferenceException("BuildPiece on '" + piece.name + "': no editor state");
    }
    return *state;
}

// The live number of extra pieces: the usage counters of the extra kinds and kind 33's
// count.
int ExtraPieceCount(const UsageStats* stats, const KindCounts* counts) {
    // A missing source adds 0, so its pieces then count as building pieces in DropRoutine.
    int extras = 0;
    if (stats) {
        for (int counter : {18, 19, 20, 21}) {
            extras += stats->pieceCounts[static_cast<std::size_t>(counter)];
        }
    }
    if (counts) {
        extras += counts->kind33;
    }
    return extras;
}

}  // namespace

void BuildPiece::StartDrop() {
    // The lock is lifted before the routine starts, because DropRoutine itself does not touch it.
    Require(editorState, *gameObjectPtr()).inputLocked = false;
    StartCoroutine(DropRoutine());
}

engine::Coroutine BuildPiece::DropRoutine() {
    // The routine outlives the frame it starts in, and this component may be destroyed during a
    // wait. The reference makes that testable afterwards; state is a plain reference and is used
    // only before the waits.
    engine::Ref<BuildPiece> self(this);
    EditorState& state = Require(editorState, *gameObjectPtr());
    // The piece to remove comes from the editor state and need not be the one this component sits
    // on. Both references are copied now, so a new selection during the delay does not change
    // which piece goes.
    engine::Ref<BuildPiece> selected = state.selectedBuildPiece;
    engine::Ref<engine::GameObject> piece = state.selectedPiece;
    if (!selected || !piece) {
        state.pieceSelected = false;
        throw engine::NullReferenceException("drop: no piece is selected");
    }
    // A second drop of the same piece within the delay ends here; otherwise the piece would be
    // removed and counted down twice.
    if (selected->isDropping) {
        state.pieceSelected = false;
        co_return;
    }
    selected->isDropping = true;
    const int pieces =
        static_cast<int>(engine::GameObject::FindGameObjectsWithTag(BoardNames::pieceTag).size());
    const int extras = ExtraPieceCount(usageStats.get(), kindCounts.get());

    // With at least two building pieces, whichever piece is selected may go, since one building
    // piece still remains. For example, 5 pieces with 3 extras leave 5 - 3 = 2 and pass; 4 pieces
    // with 3 extras leave 1 and go on to the next case.
    if (pieces - extras >= 2) {
        selected->ShowFaceMarkers();
        co_yield engine::WaitForSeconds(dropDelay);
        // RemovePiece dereferences the selected component and the piece, and runs on this one, so
        // all three must have survived the wait.
        if (self && selected && piece) {
            RemovePiece(*selected, piece);
        }
        co_return;
    }
    // At most one building piece is counted here, with extras beside it. Dropping an extra is
    // still allowed; dropping the building piece is refused.
    if (extras != 0) {
        ShowFaceMarkers();
        const std::optional<int> kind = PieceKinds::KindOf(*piece);
        if (kind && IsExtraKind(*kind)) {
            co_yield engine::WaitForSeconds(dropDelay);
            if (self && selected && piece) {
                RemovePiece(*selected, piece);
            }
        } else {
            isDropping = false;
            state.pieceSelected = false;
            if (selected->pendingAttaches_ == 0) {
                // No attach follows to take the marker set away.
                co_yield RemoveMarkersLater(dropDelay);
            }
        }
        co_return;
    }
    // The last building piece stays.
    ShowFaceMarkers();
    state.pieceSelected = false;
    if (selected->pendingAttaches_ == 0) {
        // No delayed attach will clear the drop (a drop started through StartDrop): end it
        // here and take the markers away as the attach would.
        selected->isDropping = false;
        co_yield RemoveMarkersLater(dropDelay);
    }
}

void BuildPiece::RemovePiece(BuildPiece& selected, const engine::Ref<engine::GameObject>& piece) {
    // The new tag goes on first because ParentAllPiecesToBoard, called below, gathers pieces by
    // tag and would otherwise hang the departing piece under the board again.
    piece->tag = N::droppedPieceTag;
    piece->layer = engine::LayerMask::kIgnoreRaycast;
    PlayDropEffect();
    if (selected.pieceCounts) {
        selected.pieceCounts->LowerForDrop(piece->name);
    }
    // These counters feed ExtraPieceCount at the next drop, so they must follow each removal. With
    // 4 pieces of which 2 are extras, dropping one extra has to give 3 - 1 = 2 building pieces; a
    // stale count would give 3 - 2 = 1 and refuse the next building piece. A kind without a usage
    // counter (negative index) or without a kind count (null) is passed over.
    if (const std::optional<int> kind = PieceKinds::KindOf(*piece)) {
        const int counter = UsageStats::PieceCounterOfBoardChange(*kind);
        if (usageStats && counter >= 0) {
            usageStats->pieceCounts[static_cast<std::size_t>(counter)] -= 1;
        }
        if (kindCounts) {
            if (int* count = kindCounts->CountOf(*kind)) {
                *count -= 1;
            }
        }
    }
    if (SoundManager::instance) {
        SoundManager::instance->PlayPieceSound();
    }
    engine::Destroy(piece);
    ParentAllPiecesToBoard();
    if (editorState) {
        editorState->pieceSelected = false;
    }
}

void BuildPiece::ShowFaceMarkers() {
    if (!faceMarkerSetPrefab) {
        throw engine::NullReferenceException("BuildPiece on '" + gameObjectPtr()->name +
                                             "': no face marker set prefab");
    }
    engine::Transform& own = *gameObjectPtr()->transformPtr();
    const engine::Transform* parent = own.parentPtr();
    // The four side markers follow the yaw of the parent, normally the board; a piece without a
    // parent uses 0. The top and bottom markers take the piece's own rotation instead.
    const float y = parent ? parent->eulerAngles().y : 0.0f;
    const engine::Quaternion pieceRotation = own.rotation();
    const std::array<std::pair<Vector3, engine::Quaternion>, 6> markers = {{
        {{0.0f, 0.0f, -0.51f}, engine::Quaternion::Euler(270.0f, y, 0.0f)},
        {{0.0f, 0.0f, 0.51f}, engine::Quaternion::Euler(90.0f, y, 0.0f)},
        {{-0.51f, 0.0f, 0.0f}, engine::Quaternion::Euler(0.0f, y, 90.0f)},
        {{0.51f, 0.0f, 0.0f}, engine::Quaternion::Euler(90.0f, y, 270.0f)},
        {{0.0f, 0.51f, 0.0f}, pieceRotation},
        {{0.0f, -0.51f, 0.0f}, pieceRotation},
    }};
    const bool scaled = editorState && editorState->useAltCamera;
    for (const auto& [offset, rotation] : markers) {
        // The offsets are in the piece's local space, and TransformPoint applies its position,
        // rotation and scale. On a piece one unit wide, 0.51 puts a marker 0.01 outside the face,
        // clear of its surface.
        auto marker =
            engine::Instantiate(faceMarkerSetPrefab, own.TransformPoint(offset), rotation);
        marker->transformPtr()->SetParent(transform(), true);
        if (scaled) {
            // The local scale is set after the parenting, because SetParent with a kept world pose
            // may recompute it. A true scaled already implies that editorState is set.
            marker->transformPtr()->SetLocalScale(editorState->GetMarkerScale());
        }
    }
}

void BuildPiece::PlayDropEffect() {
    const bool alt = editorState && editorState->useAltCamera;
    viewCamera = alt ? editorState->altCamera : engine::Camera::main();
    if (!viewCamera) {
        return;
    }
    const Vector3 position = gameObjectPtr()->transformPtr()->position();
    const Vector3 v = viewCamera->WorldToViewportPoint(position);
    // Viewport coordinates run from 0 to 1 across the view, edges included: a piece at x = 1.2 is
    // past the right edge, so the effect neither moves nor plays.
    if (v.x < 0.0f || v.x > 1.0f || v.y < 0.0f || v.y > 1.0f) {
        return;
    }
    if (!dropEffect) {
        return;
    }
    // There is one effect object, found by tag in Start, and it is moved to each drop instead of
    // being created anew.
    dropEffect->transformPtr()->SetPosition(position);
    if (auto particles = dropEffect->GetComponent<engine::ParticleSystem>()) {
        particles->Play();
    }
}

void BuildPiece::UnparentAllPieces() {
    for (const auto& piece : engine::GameObject::FindGameObjectsWithTag(BoardNames::pieceTag)) {
        piece->transformPtr()->SetParent(nullptr, true);
    }
}

void BuildPiece::ParentAllPiecesToBoard() {
    // A glide still running would go on moving the board, and with it the pieces about to be hung
    // under it, so it is stopped first.
    StopReturnHome();
    UnparentAllPieces();
    if (!board) {
        throw engine::NullReferenceException("BuildPiece on '" + gameObjectPtr()->name +
                                             "': no board");
    }
    for (const auto& piece : engine::GameObject::FindGameObjectsWithTag(BoardNames::pieceTag)) {
        piece->transformPtr()->SetParent(board->transform(), true);
    }
    if (editorState) {
        editorState->boardSettled = true;
    }
}

void BuildPiece::StartReturnHome() {
    // The routine is started under a name so that StopReturnHome can end it by the same name.
    StartCoroutine(ReturnHome(), N::returnHomeRoutineName);
}

void BuildPiece::StopReturnHome() {
    StopCoroutine(N::returnHomeRoutineName);
}

engine::Coroutine BuildPiece::ReturnHome() {
    engine::Ref<engine::GameObject> target = board;
    // The test runs again after each yield, so the glide ends quietly if the board is destroyed on
    // the way, or at once if there is none.
    while (target) {
        engine::Transform& mover = *target->transformPtr();
        // The last stretch is a jump to the exact home position, so no small remainder is left.
        if (Vector3::Distance(mover.position(), homePosition) <= returnArriveDistance) {
            mover.SetPosition(homePosition);
            co_return;
        }
        // The share of the remaining way grows with returnElapsed: at 0 the board does not move,
        // at 0.1 s the default speed of 5 gives 0.5, half the remaining distance, and at 0.2 s the
        // share is 1 and the board is home.
        mover.SetPosition(
            Vector3::Lerp(mover.position(), homePosition, returnElapsed * returnSpeed));
        returnElapsed += engine::Time::deltaTime();
        co_yield nullptr;
    }
}

}  // namespace blockbox
