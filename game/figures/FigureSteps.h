#pragma once
// What every walking figure does the same way: finding the board and the scene's helpers,
// telling pieces by kind, finding a piece's walkable top among its mesh's up-facing
// vertices, settling, a hop frame in board space, and the burst and the counters of a
// vanish.
#include <initializer_list>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/coroutine/Coroutine.h"
#include "engine/coroutine/YieldInstructions.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "game/board/KindCounts.h"
#include "game/foundation/AnimatorDriver.h"
#include "game/foundation/EditorState.h"
#include "game/foundation/UsageStats.h"

namespace blockbox {

// One leg of a hop through board space.
struct HopLeg {
    engine::Vector3 start;
    engine::Vector3 target;
    float travelled = 0.0f;
    bool Going() const { return travelled < (start - target).magnitude(); }
};

// The result of a top-face search.
struct TopFace {
    enum class Result { Found, TooFewVertices, TooSmall };
    Result result = Result::TooFewVertices;
    // Mesh-local centre of the face (the mesh origin when no diagonal matched).
    engine::Vector3 centre;
};

class FigureSteps {
public:
    FigureSteps() = delete;

    // A diagonal of a unit square, and how near a pair must come to it.
    static constexpr float unitDiagonal = 1.414f;
    static constexpr float diagonalTolerance = 0.01f;
    // Corners nearer than this do not span a face to stand on.
    static constexpr float smallestSide = 0.3f;

    // The eight step directions (diagonals first, turning) and their probe lengths for a
    // diagonal and an axis step.
    static const std::vector<engine::Vector3>& Directions();
    static std::vector<float> ProbeLengths(float diagonal, float axis);

    static engine::Ref<engine::GameObject> FindBoard();
    static engine::Ref<EditorState> FindEditorState();
    static engine::Ref<UsageStats> FindUsageStats();
    static engine::Ref<PieceTally> FindPieceTally();
    // The y of the board's local scale: the figures' unit below and above them.
    static float BoardScale(const engine::Ref<engine::GameObject>& board);

    // Whether feet at this world point stand on the board's own ground (board-local height
    // 0), which holds a figure as a piece would: the ground has no collider of its own.
    static bool OnBoardGround(const engine::Ref<engine::GameObject>& board,
                              const engine::Vector3& feet);

    // The object a walker moves: the parent of the walker's own object (itself without one).
    static engine::GameObject* BodyOf(const engine::Component& walker);
    // The space a figure walks in: the board's; without a board the body's parent's.
    static engine::Transform& WalkSpace(const engine::Ref<engine::GameObject>& board,
                                        engine::Transform& body);

    static engine::Ref<engine::GameObject> HitObject(const engine::RaycastHit& hit);
    // The piece within `length` straight below `feet`, or none.
    static engine::Ref<engine::GameObject> PieceBelow(const engine::Vector3& feet, float length);

    // The step machine back at its start: no step until the settle and the first probe.
    template <class Walker>
    static void ResetStepFlags(Walker& walker) {
        walker.stepState = 0;
        walker.stepBusy = true;
        walker.settlePending = true;
        walker.supportWatch = false;
        walker.firstProbe = true;
    }
    // Waits, then records where the figure stands (board-local) and arms the support watch.
    template <class Walker>
    static engine::Coroutine Settle(Walker& walker, float seconds, engine::Transform& space,
                                    engine::Transform& body) {
        walker.settlePending = false;
        co_yield engine::WaitForSeconds(seconds);
        walker.boardLocalPosition = space.InverseTransformPoint(body.position());
        walker.supportWatch = true;
    }

    // One frame of a hop that moves the body's local (board-local) position: the leg first
    // follows the board's recorded shift when `rebase` is set, the shift is consumed, the
    // body advances `step` and the walker turns to face the way (about the vertical only).
    static void AdvanceHop(HopLeg& leg, float step, bool rebase, EditorState* state,
                           engine::Transform& board, engine::Transform& body,
                           engine::Transform& walker);
    // The end of a hop onto a piece: the body onto the piece's pivot column.
    static void LandOnPivot(engine::Transform& body, const engine::GameObject& piece);

    // The walker's own animator driver, looked up again only while it has none: the figures
    // drive it every frame.
    static AnimatorDriver* DriverOf(const engine::Component& walker,
                                    engine::Ref<AnimatorDriver>& cached);

    static bool IsKind(const engine::Ref<engine::GameObject>& object, int kind);
    static bool IsAnyKind(const engine::Ref<engine::GameObject>& object,
                          std::initializer_list<int> kinds);

    // Mesh-local vertices whose normals point straight up in board space, in index order,
    // at most `limit` of them (0: all). The normals go through `owner`'s rotation.
    static std::vector<engine::Vector3> UpFacingVertices(const engine::GameObject& owner,
                                                         const engine::Transform& board,
                                                         std::size_t limit);
    // The walkable top of the piece's own mesh: the midpoint of the diagonal among the
    // first four up-facing vertices.
    static TopFace FindTopFace(const engine::GameObject& piece, const engine::Transform& board);

    // The camera whose view decides a burst: the editor's other camera while it is in use,
    // else the main camera.
    static engine::Ref<engine::Camera> ViewCamera(const engine::Ref<EditorState>& state);
    // Plays the holder's burst at `position` when that point lies inside the camera's
    // viewport rectangle (depth not tested). Returns whether it was on screen.
    static bool BurstIfOnScreen(const engine::Ref<engine::GameObject>& effectHolder,
                                const engine::Ref<engine::Camera>& camera,
                                const engine::Vector3& position);
    // The vanish's burst: the view camera chosen now, the burst when `position` is on screen
    // and then the vanish message when `logMessage`. Returns whether it was on screen.
    static bool VanishBurst(const engine::Ref<EditorState>& state,
                            const engine::Ref<engine::GameObject>& effectHolder,
                            engine::Ref<engine::Camera>& viewCamera,
                            const engine::Vector3& position, bool logMessage);
    // One off the usage counter of the kind's pieces.
    static void CountDown(const engine::Ref<UsageStats>& stats, int kind);
    // The board's live count of a kind (0 for kinds it does not keep), and one off it.
    static int TallyOf(const engine::Ref<PieceTally>& tally, int kind);
    static void TallyDown(const engine::Ref<PieceTally>& tally, int kind);
};

}  // namespace blockbox
