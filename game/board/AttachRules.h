#pragma once
// The tables of attaching a piece to a face, as pure functions: which kind a selected
// type makes, the half sizes of both pieces, the spot against the face, the placement
// rules, the ground continuation, the bookkeeping and dressing of a new piece, and its
// facing. PieceAttacher runs them in order; tests read them directly.
//
// Two numberings meet here: a piece's kind (from its object name) and the selected type
// (what the type buttons store). They differ: type 2 makes kind 1, type 4 kind 2, ...
#include <optional>
#include <string_view>

#include "engine/math/Vector3.h"

namespace blockbox {

// Which of PieceCounts' two counts a new piece raises.
enum class PieceCount { None, A, B };
// Bookkeeping and dressing of a new piece of one type (its meshes go where PieceParts
// says for its kind).
struct CreationRow {
    int kind = -1;
    PieceCount count = PieceCount::None;
    // The kind whose UsageStats piece counter gains 1, or -1 for none.
    int usageKind = -1;
    // Whether KindCounts' count of the kind gains 1.
    bool kindCount = false;
    // Painted with the current texel.
    bool texel = false;
    // Draws and applies a random face-atlas cell.
    bool faceTexture = false;
};

// The spot of a new piece in the touched piece's local frame, and the face axis.
struct FaceSpot {
    engine::Vector3 offset;
    // The face's outward axis for faces 0 to 3; none for the top, the bottom and unknown
    // faces.
    std::optional<engine::Vector3> axis;
    // False for a face name that is none of the six: the target is then the world origin.
    bool known = true;
};

class AttachRules {
public:
    AttachRules() = delete;

    // The face index (0 to 5) of a face name, or -1.
    static int FaceIndexOf(std::string_view faceName);
    static const char* FaceNameOf(int face);

    // The kind a selected type makes; -1 for types that make none (27, 28, 29 and
    // numbers outside 0 to 34).
    static int KindOfType(int type);

    static bool IsFlatKind(int kind);
    static bool IsFlatType(int type);
    static bool IsScaledKind(int kind);
    // The local scale a piece of a kind is built with: one, but for the scaled kinds.
    static engine::Vector3 LocalScaleOf(int kind);

    // Half size of a piece of a kind; zero for a kind outside the table (or -1).
    static engine::Vector3 OwnHalfSize(int kind);
    // Half size of a new piece of a type against a touched piece (flat or not); none for
    // types the table leaves out (27, 28, 29 and unknown).
    static std::optional<engine::Vector3> NewHalfSize(int type, bool touchedIsFlat);
    // The reach: own half size plus the new half size, with the override of a flat ground
    // piece below the board's rest height (world y) on any face but the top.
    static engine::Vector3 Reach(int touchedKind, float touchedWorldY, int face, int type);

    // Offset and axis of the spot for a face, from the reach. A scaled kind's offset is
    // divided by its local scale (zero components stay zero).
    static FaceSpot SpotOf(int face, const engine::Vector3& reach, int touchedKind, int type,
                           const engine::Vector3& touchedLocalScale);

    // Whether the placement rules allow a type on the touched piece. `up`: the face
    // normal, in board space, is straight up. `largeTriangle`: all three sides of the
    // touched triangle exceed 0.3.
    static bool PlacementAllowed(int type, int touchedKind, bool up, bool largeTriangle,
                                 bool useAltCamera);
    // Whether the triangle of three face points is large (every side above 0.3).
    static bool IsLargeTriangle(const engine::Vector3& p0, const engine::Vector3& p1,
                                const engine::Vector3& p2);

    // Whether the attach continues the ground: the touched piece is a ground tile (kind 1,
    // 9 or 26) whose spot lies below the board (yb < 0, |yb| > 0.001) and the face is not
    // the top.
    static bool ContinuesGround(int touchedKind, float spotBoardY, int face);
    // The type a ground continuation creates for the selected type: 16 and 25 keep their
    // tiles, every other type makes a type-2 tile.
    static int GroundContinuationType(int type);

    // Bookkeeping and dressing of a new piece of the type; kind -1 for types that make
    // none.
    static CreationRow CreationRowOf(int type);

    // Whether the new piece is tipped 90 degrees about the tip axis.
    static bool Tips(int touchedKind, int type);
    // The new piece's local Euler angles from its facing, or none when the facing leaves
    // it as it is. `boardNormal` is the face normal in board space, `boardY` the board's
    // local Euler y.
    static std::optional<engine::Vector3> FacingEuler(int face, int touchedKind, int type,
                                                      const engine::Vector3& boardNormal,
                                                      float boardY);
    // Whether a new piece of the kind gets AnimatorDriver::ResetState on its animated part.
    static bool ResetsAnimator(int kind);
};

}  // namespace blockbox
