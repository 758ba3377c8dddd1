#pragma once
// What every walking figure does the same way: finding the board and the scene's helpers,
// telling pieces by kind, finding a piece's walkable top among its mesh's up-facing
// vertices, and the burst and the counters of a vanish.
#include <initializer_list>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "game/board/KindCounts.h"
#include "game/foundation/EditorState.h"
#include "game/foundation/UsageStats.h"

namespace blockbox {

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
    // One off the usage counter of the kind's pieces.
    static void CountDown(const engine::Ref<UsageStats>& stats, int kind);
    // The board's live count of a kind (0 for kinds it does not keep), and one off it.
    static int TallyOf(const engine::Ref<PieceTally>& tally, int kind);
    static void TallyDown(const engine::Ref<PieceTally>& tally, int kind);
};

}  // namespace blockbox
