/*
 * Decides how a new piece attaches to a face of a piece already on the board, with fixed tables
 * and functions that keep no state. Two numberings meet here: a type is what the player has
 * selected, a kind is what a placed piece is, and KindOfType leads from one to the other. Reach
 * adds the half sizes of both pieces, and SpotOf turns that sum into an offset for the face. The
 * other functions answer whether the placement is allowed, which row describes the new piece, and
 * how it is turned.
 */
#include "game/board/AttachRules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

#include "game/board/BoardObjectNames.h"

namespace blockbox {
namespace {

using engine::Vector3;

// Linear search, fine for the short lists used here.
bool In(int value, std::initializer_list<int> set) {
    return std::find(set.begin(), set.end(), value) != set.end();
}

// Kind of each selected type 0 to 34; -1 where none.
constexpr std::array<int, 35> kKindOfType = {0,  28, 1,  3,  2,  10, 11, 12, 13, 14, 15, 16,
                                             17, 7,  18, 6,  9,  8,  19, 20, 21, 22, 23, 24,
                                             25, 26, 27, -1, -1, -1, 30, 31, 32, 33, 34};

// The order must match the kFace constants below, as FaceIndexOf and FaceNameOf use the position
// as the face number.
constexpr const char* kFaceNames[6] = {
    BoardObjectNames::backFaceName, BoardObjectNames::frontFaceName,
    BoardObjectNames::leftFaceName, BoardObjectNames::rightFaceName,
    BoardObjectNames::topFaceName,  BoardObjectNames::bottomFaceName};

constexpr int kFaceBack = 0;
constexpr int kFaceFront = 1;
constexpr int kFaceLeft = 2;
constexpr int kFaceRight = 3;
constexpr int kFaceTop = 4;
constexpr int kFaceBottom = 5;

}  // namespace

// Gives -1 for an unknown name, which SpotOf answers with known set to false.
int AttachRules::FaceIndexOf(std::string_view faceName) {
    for (int face = 0; face < 6; ++face) {
        if (faceName == kFaceNames[face]) {
            return face;
        }
    }
    return -1;
}

const char* AttachRules::FaceNameOf(int face) {
    return face >= 0 && face < 6 ? kFaceNames[face] : "";
}

// Types outside the table give -1, the same as the gaps at 27 to 29.
int AttachRules::KindOfType(int type) {
    return type >= 0 && type < static_cast<int>(kKindOfType.size()) ? kKindOfType[type] : -1;
}

bool AttachRules::IsFlatKind(int kind) {
    return In(kind, {1, 9, 11, 12, 14, 15, 17, 26});
}

// These are exactly the types whose kinds IsFlatKind lists, for example type 2 with kind 1 and
// type 25 with kind 26. A change to one list needs the same change in the other.
bool AttachRules::IsFlatType(int type) {
    return In(type, {2, 6, 7, 9, 10, 12, 16, 25});
}

// Must name the same kinds that get a scale other than one in LocalScaleOf, because SpotOf divides
// by the scale only for these.
bool AttachRules::IsScaledKind(int kind) {
    return In(kind, {8, 14, 23, 24, 25});
}

Vector3 AttachRules::LocalScaleOf(int kind) {
    switch (kind) {
        case 8:
            return {1.0f, 0.75f, 1.0f};
        case 14:
            return {1.0f, 0.225f, 1.0f};
        case 23:
        case 24:
        case 25:
            return {1.4f, 2.52f, 1.4f};
        default:
            return Vector3::one();
    }
}

// Half sizes in world units with the scale already included: kind 8 has 0.5 * 0.75 = 0.375 in y,
// and kinds 23 to 25 have 0.5 * 2.52 = 1.26. Kinds not listed give zero, so only the new piece's
// half size counts in Reach.
Vector3 AttachRules::OwnHalfSize(int kind) {
    if (In(kind, {0, 2, 3, 10, 13, 16, 27, 28}))
        return {0.5f, 0.5f, 0.5f};
    if (In(kind, {1, 9, 26}))
        return {0.5f, 0.1f, 0.5f};
    if (kind == 6)
        return {0.5f, 0.75f, 0.5f};
    if (kind == 7)
        return {1.25f, 0.5f, 1.25f};
    if (kind == 8)
        return {0.5f, 0.375f, 0.5f};
    if (In(kind, {11, 12, 17}))
        return {0.5f, 0.25f, 0.5f};
    if (kind == 14)
        return {0.5f, 0.1125f, 0.5f};
    if (kind == 15)
        return {0.5f, 0.04f, 0.5f};
    if (kind == 18)
        return {0.5f, 0.667f, 0.5f};
    if (In(kind, {23, 24, 25}))
        return {0.7f, 1.26f, 0.7f};
    return Vector3::zero();
}

// Half size of the piece to be added, chosen by type. Only types without a kind, 27 to 29 or
// outside 0 to 34, give nullopt.
std::optional<Vector3> AttachRules::NewHalfSize(int type, bool touchedIsFlat) {
    auto uniform = [](float v) { return Vector3(v, v, v); };
    if (In(type, {0, 1, 3, 4, 5, 8, 11, 13, 18, 19, 20, 21, 26, 30, 31, 32, 33, 34})) {
        return uniform(0.5f);
    }
    // Flat types: as thick as their tile, as wide as a block on a flat piece.
    float flat = -1.0f;
    if (In(type, {2, 16, 25}))
        flat = 0.1f;
    if (In(type, {6, 7}))
        flat = 0.25f;
    if (type == 9)
        flat = 0.1125f;
    if (type == 10)
        flat = 0.04f;
    if (flat > 0.0f) {
        // On a piece that is not flat the thickness is used on each axis, since the tile may lie
        // against any face. Type 2 on the side of kind 0 then reaches 0.5 + 0.1 = 0.6.
        return touchedIsFlat ? Vector3(0.5f, flat, 0.5f) : uniform(flat);
    }
    if (type == 12) {
        return touchedIsFlat ? Vector3(0.0f, 0.11f, 0.0f) : uniform(0.11f);
    }
    if (type == 14)
        return uniform(0.667f);
    if (type == 15)
        return uniform(0.75f);
    if (type == 17)
        return uniform(0.375f);
    if (In(type, {22, 23, 24}))
        return uniform(1.26f);
    return std::nullopt;
}

// Distance between the two centres along each axis. Type 0 on kind 0 gives 0.5 + 0.5 = 1 on each
// axis, and an unknown type leaves just the touched piece's half size.
Vector3 AttachRules::Reach(int touchedKind, float touchedWorldY, int face, int type) {
    const Vector3 own = OwnHalfSize(touchedKind);
    // A ground tile below the board's rest height grows sideways and downwards by a tile.
    const bool lowGround = In(touchedKind, {1, 9, 26}) && touchedWorldY < -0.5f &&
                           std::fabs(touchedWorldY + 0.5f) > 0.001f && face != kFaceTop;
    // The selected type plays no part here: the sum is (1, 0.2, 1), one whole tile further. The
    // 0.001 margin in the test keeps a tile at rest height, give or take rounding, out of this
    // case.
    if (lowGround) {
        return own + Vector3(0.5f, 0.1f, 0.5f);
    }
    std::optional<Vector3> added = NewHalfSize(type, IsFlatKind(touchedKind));
    return added ? own + *added : own;
}

// Takes the result of Reach as r and the touched piece's scale as s. The side faces also set an
// axis; top and bottom leave it at its default.
FaceSpot AttachRules::SpotOf(int face, const Vector3& r, int touchedKind, int type,
                             const Vector3& s) {
    // Kinds 6 and 18 are taller than a block, so pieces on their sides sit lower. For kind 6 the
    // bottom is at -0.75, and a block with half size 0.5 centred at -0.25 ends at the same height.
    const float d = touchedKind == 6 ? -0.25f : touchedKind == 18 ? -0.18f : 0.0f;
    FaceSpot spot;
    switch (face) {
        case kFaceBack:
            spot.offset = {0.0f, d, -r.z};
            spot.axis = Vector3(0.0f, 0.0f, -1.0f);
            break;
        case kFaceFront:
            spot.offset = {0.0f, d, r.z};
            spot.axis = Vector3(0.0f, 0.0f, 1.0f);
            break;
        case kFaceLeft:
            spot.offset = {-r.x, d, 0.0f};
            spot.axis = Vector3(-1.0f, 0.0f, 0.0f);
            break;
        case kFaceRight:
            spot.offset = {r.x, d, 0.0f};
            spot.axis = Vector3(1.0f, 0.0f, 0.0f);
            break;
        case kFaceTop:
            // Type 11 sinks into kind 12: the reach is 0.25 + 0.5 = 0.75, and the offset becomes
            // 0.5.
            spot.offset = {0.0f, (touchedKind == 12 && type == 11) ? r.y - 0.25f : r.y, 0.0f};
            break;
        case kFaceBottom:
            spot.offset = {0.0f, -r.y, 0.0f};
            break;
        default:
            spot.offset = Vector3::zero();
            spot.known = false;
            return spot;
    }
    if (IsScaledKind(touchedKind)) {
        // The offset is in the scaled piece's local units.
        auto divide = [](float o, float scale) { return o == 0.0f ? 0.0f : o / scale; };
        spot.offset = {divide(spot.offset.x, s.x), divide(spot.offset.y, s.y),
                       divide(spot.offset.z, s.z)};
    }
    return spot;
}

// All three sides must be longer than 0.3, so a long but narrow triangle does not pass.
bool AttachRules::IsLargeTriangle(const Vector3& p0, const Vector3& p1, const Vector3& p2) {
    return Vector3::Distance(p0, p2) > 0.3f && Vector3::Distance(p0, p1) > 0.3f &&
           Vector3::Distance(p1, p2) > 0.3f;
}

// Only the types listed here are restricted. They need an upward face, and on anything but kind 0
// also a large triangle or the alternative camera. Type 18 on kind 1 with a small triangle is
// refused unless useAltCamera is set, and on kind 9 it is refused either way.
bool AttachRules::PlacementAllowed(int type, int touchedKind, bool up, bool largeTriangle,
                                   bool useAltCamera) {
    if (In(type, {18, 19, 21, 30, 31, 32, 33, 34})) {
        if (!up)
            return false;
        if (touchedKind == 0)
            return true;
        return In(touchedKind, {1, 26, 27}) && (largeTriangle || useAltCamera);
    }
    if (type == 20) {
        return up && touchedKind == 9 && (largeTriangle || useAltCamera);
    }
    return true;
}

// Uses the same ground kinds and the same 0.001 margin as Reach, but measures the new spot in
// board height against 0.
bool AttachRules::ContinuesGround(int touchedKind, float spotBoardY, int face) {
    return In(touchedKind, {1, 9, 26}) && spotBoardY < 0.0f && std::fabs(spotBoardY) > 0.001f &&
           face != kFaceTop;
}

// Types 16 and 25 continue as themselves and anything else becomes type 2, so the kinds that
// result are 9, 26 and 1, the ones ContinuesGround accepts.
int AttachRules::GroundContinuationType(int type) {
    return type == 16 || type == 25 ? type : 2;
}

CreationRow AttachRules::CreationRowOf(int type) {
    using C = PieceCount;
    CreationRow row;
    // Set before the switch because several rows read row.kind while they replace the whole row.
    // Rows that write the kind as a number repeat the value from kKindOfType, so both places must
    // change together.
    row.kind = KindOfType(type);
    // clang-format off
    switch (type) {
        case 0:                                  row = {0, C::A, 0, false, true, true}; break;
        case 1: case 3: case 7: case 10: case 26:
        case 4: case 5:                          row = {row.kind, C::A, row.kind, false, true, false}; break;
        case 2:                                  row = {1, C::A, 1, false, true, false}; break;
        case 6:                                  row = {11, C::A, 11, false, true, true}; break;
        case 8:                                  row = {13, C::A, 13, false, true, false}; break;
        case 9:                                  row = {14, C::A, 14, false, true, false}; break;
        case 11: case 12:                        row = {row.kind, C::B, row.kind, false, true, false}; break;
        case 13:                                 row = {7, C::B, 7, true, true, false}; break;
        case 14: case 15:                        row = {row.kind, C::B, row.kind, true, true, false}; break;
        case 16:                                 row = {9, C::B, 9, true, false, false}; break;
        case 17:                                 row = {8, C::B, 8, false, true, false}; break;
        // The third value need not equal the kind: types 18 and 30 share 19 there, while their
        // kinds are 19 and 30.
        case 18: case 30:                        row = {row.kind, C::None, 19, false, false, false}; break;
        case 19: case 31: case 32: case 34:      row = {row.kind, C::None, 20, false, false, false}; break;
        case 20:                                 row = {21, C::None, 21, false, false, false}; break;
        case 21:                                 row = {22, C::None, 22, true, false, false}; break;
        case 22: case 23: case 24:               row = {row.kind, C::B, row.kind, false, false, false}; break;
        case 25:                                 row = {26, C::B, 26, false, false, true}; break;
        case 33:                                 row = {33, C::None, -1, true, false, false}; break;
        default:                                 row = {-1, C::None, -1, false, false, false}; break;
    }
    // clang-format on
    return row;
}

// A flat touched piece rules tipping out for each type, kind 27 rules it out for flat types, and
// type 26 does not tip on anything.
bool AttachRules::Tips(int touchedKind, int type) {
    if (IsFlatKind(touchedKind))
        return false;
    if (touchedKind == 27 && IsFlatType(type))
        return false;
    return type != 26;
}

// Returns nullopt when no rotation applies: a flat type on a flat piece, except from below, or an
// nb that matches none of the four side directions.
std::optional<Vector3> AttachRules::FacingEuler(int face, int touchedKind, int type,
                                                const Vector3& nb, float y) {
    if (face != kFaceBottom && IsFlatKind(touchedKind) && IsFlatType(type)) {
        return std::nullopt;
    }
    // Comes before the direction tests, so type 26 is only turned about y and stays upright
    // whatever nb is.
    if (type == 26)
        return Vector3(0.0f, y + 90.0f, 0.0f);
    // The four directions equal the axes SpotOf sets for the side faces. Each pitches the piece to
    // 270 and adds its own turn to y: left 90, right 270, back 0, front 180. The sum is not
    // wrapped, so y = 180 on the right gives 450.
    if (nb == Vector3(-1.0f, 0.0f, 0.0f))
        return Vector3(270.0f, y + 90.0f, 0.0f);
    if (nb == Vector3(1.0f, 0.0f, 0.0f))
        return Vector3(270.0f, y + 270.0f, 0.0f);
    if (nb == Vector3(0.0f, 0.0f, -1.0f))
        return Vector3(270.0f, y, 0.0f);
    if (nb == Vector3(0.0f, 0.0f, 1.0f))
        return Vector3(270.0f, y + 180.0f, 0.0f);
    return std::nullopt;
}

// Takes a kind, not a type, so a selected type has to go through KindOfType first.
bool AttachRules::ResetsAnimator(int kind) {
    return In(kind, {6, 7, 16, 17, 18, 19, 30, 33, 20, 31, 32, 21, 22});
}

}  // namespace blockbox
