/*
 * Runs a figure through a cycle of settling, checking its support, probing and hopping. After a
 * reset stepBusy blocks steps until the settle has raised supportWatch and the first CheckSupport
 * has found something underfoot. ChooseStep then takes stepState from 0 to 3 and starts
 * HopRoutine, which holds stepBusy until it ends. Meanwhile CheckSupport keeps watching both
 * entries of supports: the piece below and the piece last probed.
 */
#include "game/figures/FigureWalker.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/figures/FigureNames.h"
#include "game/figures/FigureSteps.h"

using namespace engine;

namespace blockbox {

void FigureWalker::Start() {
    editorState = FigureSteps::FindEditorState();
    usageStats = FigureSteps::FindUsageStats();
    supports = {};
    effectHolder = GameObject::FindWithTag(FigureNames::effectHolderTag);
    board = FigureSteps::FindBoard();
    ResetFlags();
    directions = FigureSteps::Directions();
    probeLengths = FigureSteps::ProbeLengths(diagonalProbe, axisProbe);
}

void FigureWalker::ResetFlags() {
    FigureSteps::ResetStepFlags(*this);
}

void FigureWalker::Update() {
    if (supportWatch) {
        supportWatch = false;
        CheckSupport();
    }
    if (settlePending) {
        // The routine lowers settlePending before its one-second wait; otherwise every frame of
        // that wait would start another.
        StartCoroutine(SettleRoutine());
    }
    if (!stepBusy) {
        // Raised before choosing, so that only a finished step lowers it: a missed probe, a
        // refusal or the end of a hop. A started hop leaves it raised, which keeps a second one
        // from starting.
        stepBusy = true;
        ChooseStep();
    }
}

GameObject* FigureWalker::Body() const {
    return FigureSteps::BodyOf(*this);
}

Transform& FigureWalker::BodyTransform() const {
    return *Body()->transformPtr();
}

float FigureWalker::Scale() const {
    return FigureSteps::BoardScale(board);
}

Transform& FigureWalker::BoardTransform() const {
    return FigureSteps::WalkSpace(board, BodyTransform());
}

Coroutine FigureWalker::SettleRoutine() {
    return FigureSteps::Settle(*this, 1.0f, BoardTransform(), BodyTransform());
}

void FigureWalker::PlaceOnBoard() {
    BodyTransform().SetPosition(BoardTransform().TransformPoint(boardLocalPosition));
    ResetFlags();
}

void FigureWalker::CheckSupport() {
    if (firstProbe) {
        firstProbe = false;
        const Vector3 feet = transform()->position();
        if (Ref<GameObject> below = FigureSteps::PieceBelow(feet, DownProbe())) {
            // Both entries get the same piece because the test below needs both filled, and no hop
            // target exists yet.
            supports = {below, below};
            stepBusy = false;
        } else if (FigureSteps::OnBoardGround(board, feet - Vector3(0, DownProbe() - 0.01f, 0))) {
            supports = {board, board};
            stepBusy = false;
        }
    }
    if (supports[0] && supports[1]) {
        supportWatch = true;
        return;
    }
    Vanish();
    supportWatch = true;
}

bool FigureWalker::VanishCommon(bool logMessage) {
    const bool onScreen = FigureSteps::VanishBurst(editorState, effectHolder, viewCamera,
                                                   transform()->position(), logMessage);
    // Vanish can be reached from CheckSupport and from a broken hop, so the flag keeps the usage
    // counter from dropping twice for one figure.
    if (!counted) {
        counted = true;
        FigureSteps::CountDown(usageStats, CounterKind());
    }
    // Destroys the moving parent, and this component's object goes with it as its child.
    Destroy(Ref<GameObject>(Body()));
    return onScreen;
}

void FigureWalker::Vanish() {
    VanishCommon(false);
    if (editorState) {
        editorState->selectedPiece = {};
        editorState->selectedBuildPiece = {};
    }
}

void FigureWalker::Refuse() {
    stepState = 0;
    stepBusy = false;
}

bool FigureWalker::Walkable(const Ref<GameObject>& piece) const {
    return FigureSteps::IsKind(piece, 9);
}

bool FigureWalker::ProbeStep() {
    const Vector3 feet = transform()->position();
    if (Ref<GameObject> below = FigureSteps::PieceBelow(feet, DownProbe())) {
        supports[0] = below;
    }
    // The number indexes both directions and probeLengths, so it must stay within 0 to 7.
    const int r = Random::Range(0, 8);
    const float s = Scale();
    // Starting below the feet aims the ray at neighbours level with the supporting piece, not at
    // what stands beside the figure.
    const Vector3 origin(feet.x, feet.y - StepDrop() * s, feet.z);
    const Vector3 direction =
        Vector3::Scale(directions[static_cast<std::size_t>(r)], BoardTransform().localScale());
    RaycastHit hit;
    if (!Physics::Raycast(origin, direction, hit, probeLengths[static_cast<std::size_t>(r)] * s)) {
        // stepState is still 0 here, so the next frame probes again in a new random direction.
        stepBusy = false;
        return false;
    }
    nextPiece = FigureSteps::HitObject(hit);
    supports[1] = nextPiece;
    stepState = 1;
    return true;
}

// The tests fall through, so one call can carry a step from the probe to the hop. Each refusal
// returns to state 0 and the next frame starts over with a new probe.
void FigureWalker::ChooseStep() {
    if (stepState == 0 && !ProbeStep()) {
        return;
    }
    if (stepState == 1) {
        if (!Walkable(nextPiece)) {
            Refuse();
            return;
        }
        stepState = 2;
    }
    if (stepState == 2) {
        if (!nextPiece) {
            Refuse();
            return;
        }
        const TopFace face = FigureSteps::FindTopFace(*nextPiece, BoardTransform());
        if (face.result == TopFace::Result::TooSmall) {
            Debug::Log(FigureNames::tooSmallFaceMessage);
        }
        if (face.result != TopFace::Result::Found) {
            Refuse();
            return;
        }
        topCentre = face.centre;
        stepState = 3;
    }
    if (stepState == 3) {
        if (!nextPiece) {
            Refuse();
            return;
        }
        // topCentre is mesh-local, so the piece's current position, turn and scale enter only
        // here.
        const Vector3 target = nextPiece->transformPtr()->TransformPoint(topCentre);
        if (!MayHopTo(target)) {
            Refuse();
            return;
        }
        StartCoroutine(HopRoutine(target));
    }
}

bool FigureWalker::MayHopTo(const Vector3& target) {
    const float s = Scale();
    RaycastHit hit;
    // The ray begins 0.02 under the top and is 0.4 long, so it checks up to 0.38 above the face,
    // all multiplied by the board's scale.
    if (Physics::Raycast(target - Vector3(0, 0.02f * s, 0), Vector3::up(), hit, 0.4f * s)) {
        Ref<GameObject> blocker = FigureSteps::HitObject(hit);
        Debug::Log(FigureNames::blockedByMessage + (blocker ? blocker->name : std::string()));
        Debug::Log(FigureNames::blockedMessage);
        return false;
    }
    return true;
}

Coroutine FigureWalker::HopRoutine(Vector3 target) {
    Transform& boardSpace = BoardTransform();
    // standHeight is added after the conversion, so it is measured in board units along the
    // board's own up.
    const Vector3 localTarget =
        boardSpace.InverseTransformPoint(target) + Vector3(0, standHeight, 0);
    float travelled = 0.0f;
    const Vector3 localStart = boardSpace.InverseTransformPoint(BodyTransform().position());
    const Vector3 dir = (localTarget - localStart).normalized();
    // Also stops when the target piece goes. At 0.02 a frame, a hop of one board unit takes about
    // 50 frames, whatever the frame rate.
    while (travelled < (localStart - localTarget).magnitude() && nextPiece) {
        travelled += hopStep;
        // Converted anew each frame from board-local points, so the hop follows a board that moves
        // or turns meanwhile.
        BodyTransform().SetPosition(BoardTransform().TransformPoint(localStart + dir * travelled));
        // Turned about the vertical only: a tilted body would carry the walker child (and
        // its rays) off the column under the pivot.
        const Vector3 flat(dir.x, 0.0f, dir.z);
        if (flat != Vector3::zero()) {
            // Right is set against the direction of travel, so the body's negative x side leads.
            BodyTransform().SetRight(BoardTransform().TransformDirection(-flat.normalized()));
        }
        co_yield nullptr;
    }
    if (!nextPiece) {
        // Taken away mid-hop: end here, and go with it.
        Vanish();
        if (editorState) {
            editorState->pieceSelected = false;
            editorState->pieceInputLock() = false;
        }
        stepBusy = false;
        stepState = 0;
        co_return;
    }
    // The hop can end slightly past its target; this puts the body back over the pivot, which
    // keeps the rays cast down from the walker on the piece.
    FigureSteps::LandOnPivot(BodyTransform(), *nextPiece);
    stepBusy = false;
    stepState = 0;
}

}  // namespace blockbox
