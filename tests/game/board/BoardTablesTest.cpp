// The board's tables as they are written for it: the face markers' prefabs, offsets,
// heights and quarter turns, and the half sizes of every kind and every new type that the
// attach measures with.
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "game/board/AttachRules.h"
#include "game/board/FaceMarkerRules.h"

namespace {

using blockbox::AttachRules;
using blockbox::FaceMarkerRules;
using blockbox::MarkerPrefab;
using engine::Vector3;

// Kinds whose four side faces take the long markers. Kind 7 takes them too, but is added where the
// set is used.
const std::set<int> kLongMarkerKinds = {1, 9, 11, 12, 14, 15, 17, 23, 24, 25, 26};

// The side offset (face 0's -z) and the drop for a kind, by the marker table.
float SideReach(int kind) {
    // Both values lie 0.005 outside the piece's half width, 1.25 for kind 7 and 0.5 otherwise, so
    // the marker does not share a plane with the face.
    return kind == 7 ? 1.255f : 0.505f;
}
float SideDrop(int kind) {
    return kind == 18 ? -0.2f : kind == 6 ? -0.25f : 0.0f;
}
float TopHeight(int kind) {
    switch (kind) {
        case 1:
        case 9:
        case 26:
            return 0.105f;
        case 11:
        case 12:
        case 17:
            return 0.255f;
        case 15:
            return 0.045f;
        case 18:
            return 0.7f;
        case 6:
            return 0.755f;
        case 23:
        case 24:
        case 25:
            return 0.5f;
        default:
            return 0.505f;
    }
}

TEST(FaceMarkerTableTest, EveryKindsMarkersStandOnItsFaces) {
    for (int kind = 0; kind <= 34; ++kind) {
        const bool longMarkers = kLongMarkerKinds.count(kind) > 0 || kind == 7;
        const float r = SideReach(kind);
        const float d = SideDrop(kind);
        // The faces run -z, +z, -x, +x. The drop moves all four side markers by the same amount,
        // and a negative one lowers them.
        const Vector3 offsets[4] = {{0, d, -r}, {0, d, r}, {-r, d, 0}, {r, d, 0}};
        for (int face = 0; face < 4; ++face) {
            const auto placement = FaceMarkerRules::ForFace(kind, face);
            // The long prefab follows the axis the face looks along: faces 0 and 1 use AlongZ,
            // faces 2 and 3 use AlongX.
            const MarkerPrefab prefab = !longMarkers ? MarkerPrefab::Plain
                                        : face < 2   ? MarkerPrefab::AlongZ
                                                     : MarkerPrefab::AlongX;
            EXPECT_EQ(placement.prefab, prefab) << "kind " << kind << " face " << face;
            EXPECT_EQ(placement.offset, offsets[face]) << "kind " << kind << " face " << face;
        }
        // Face 4 is the top and face 5 the bottom. They take the plain marker even on kinds with
        // long side markers, and mirror each other's height.
        for (int face = 4; face < 6; ++face) {
            const auto placement = FaceMarkerRules::ForFace(kind, face);
            EXPECT_EQ(placement.prefab, MarkerPrefab::Plain) << "kind " << kind;
            EXPECT_EQ(placement.offset,
                      Vector3(0, face == 4 ? TopHeight(kind) : -TopHeight(kind), 0))
                << "kind " << kind << " face " << face;
        }
        // The group test must agree with the prefabs chosen above, kind 7 included.
        EXPECT_EQ(FaceMarkerRules::InMarkerKindGroup(kind), longMarkers) << "kind " << kind;
    }
}

TEST(FaceMarkerTableTest, SideMarkersTurnAQuarterByThePiecesAngles) {
    // Three different angles, so a result shows which axis was turned.
    const Vector3 m(10, 20, 30);
    struct Turn {
        int face;
        Vector3 pieceAngles;
        Vector3 expected;
    };
    // Faces 0 and 1 look at the piece's z angle. At 0 or 180 the marker's x turns, by 270 or 90,
    // and at other angles its y does: face 0 gives 10 + 270 = 280, or 20 + 270 = 290 with the
    // piece at 90. Faces 2 and 3 look at the piece's x angle and turn z or y by 90 or 270. Faces 4
    // and 5 leave the marker as it is.
    const Turn turns[] = {
        {0, {0, 0, 0}, {280, 20, 30}},   {0, {0, 0, 180}, {280, 20, 30}},
        {0, {0, 0, 90}, {10, 290, 30}},  {1, {0, 0, 0}, {100, 20, 30}},
        {1, {0, 0, 45}, {10, 110, 30}},  {2, {0, 0, 0}, {10, 20, 120}},
        {2, {180, 0, 0}, {10, 20, 120}}, {2, {90, 0, 0}, {10, 110, 30}},
        {3, {0, 0, 0}, {10, 20, 300}},   {3, {270, 0, 0}, {10, 290, 30}},
        {4, {0, 0, 0}, {10, 20, 30}},    {5, {90, 90, 90}, {10, 20, 30}},
    };
    for (const Turn& t : turns) {
        const Vector3 turned = FaceMarkerRules::TurnedAngles(t.face, m, t.pieceAngles);
        EXPECT_NEAR(turned.x, t.expected.x, 1e-4f) << "face " << t.face;
        EXPECT_NEAR(turned.y, t.expected.y, 1e-4f) << "face " << t.face;
        EXPECT_NEAR(turned.z, t.expected.z, 1e-4f) << "face " << t.face;
    }
    // The tutorial's left-side marker turns like face 2, but by 270.
    EXPECT_EQ(FaceMarkerRules::TurnedLeftForTutorial(m, {0, 0, 0}), Vector3(10, 20, 300));
    // A piece angle of 30 is neither 0 nor 180, so y turns instead of z: 20 + 270 = 290.
    EXPECT_EQ(FaceMarkerRules::TurnedLeftForTutorial(m, {30, 0, 0}), Vector3(10, 290, 30));
}

// Half extents along x, y and z, so kind 7 is 2.5 wide and 1 high.
Vector3 OwnHalf(int kind) {
    switch (kind) {
        case 0:
        case 2:
        case 3:
        case 10:
        case 13:
        case 16:
        case 27:
        case 28:
            return {0.5f, 0.5f, 0.5f};
        case 1:
        case 9:
        case 26:
            return {0.5f, 0.1f, 0.5f};
        case 6:
            return {0.5f, 0.75f, 0.5f};
        case 7:
            return {1.25f, 0.5f, 1.25f};
        case 8:
            return {0.5f, 0.375f, 0.5f};
        case 11:
        case 12:
        case 17:
            return {0.5f, 0.25f, 0.5f};
        case 14:
            return {0.5f, 0.1125f, 0.5f};
        case 15:
            return {0.5f, 0.04f, 0.5f};
        case 18:
            return {0.5f, 0.667f, 0.5f};
        case 23:
        case 24:
        case 25:
            return {0.7f, 1.26f, 0.7f};
        default:
            // Zero marks a kind without a size of its own, such as 4 or 19, and also any number
            // outside the table.
            return {};
    }
}

TEST(HalfSizeTableTest, EveryKindHasItsOwnHalfSize) {
    // The loop goes one step past either end of the kinds 0 to 34, to cover the numbers just
    // outside.
    for (int kind = -1; kind <= 35; ++kind) {
        EXPECT_EQ(AttachRules::OwnHalfSize(kind), OwnHalf(kind)) << "kind " << kind;
    }
    EXPECT_EQ(AttachRules::OwnHalfSize(100), Vector3::zero());
}

TEST(HalfSizeTableTest, EveryTypeHasItsNewHalfSizeOnFlatAndOtherPieces) {
    // The expected size for a group of types, on ordinary pieces and on flat ones. An empty
    // optional means that the type gives no new size, which is different from a size of zero.
    struct Row {
        std::set<int> types;
        std::optional<Vector3> plain;
        std::optional<Vector3> flat;
    };
    // The rows cover types 0 to 34 once each. On an ordinary piece a size has the same value on
    // all three axes. On a flat piece the thin types keep that value for the height only and take
    // 0.5 at the sides, so type 9 becomes (0.5, 0.1125, 0.5); type 12 takes 0 at the sides.
    const Row rows[] = {
        {{0, 1, 3, 4, 5, 8, 11, 13, 18, 19, 20, 21, 26, 30, 31, 32, 33, 34},
         Vector3(0.5f, 0.5f, 0.5f),
         Vector3(0.5f, 0.5f, 0.5f)},
        {{2, 16, 25}, Vector3(0.1f, 0.1f, 0.1f), Vector3(0.5f, 0.1f, 0.5f)},
        {{6, 7}, Vector3(0.25f, 0.25f, 0.25f), Vector3(0.5f, 0.25f, 0.5f)},
        {{9}, Vector3(0.1125f, 0.1125f, 0.1125f), Vector3(0.5f, 0.1125f, 0.5f)},
        {{10}, Vector3(0.04f, 0.04f, 0.04f), Vector3(0.5f, 0.04f, 0.5f)},
        {{12}, Vector3(0.11f, 0.11f, 0.11f), Vector3(0, 0.11f, 0)},
        {{14}, Vector3(0.667f, 0.667f, 0.667f), Vector3(0.667f, 0.667f, 0.667f)},
        {{15}, Vector3(0.75f, 0.75f, 0.75f), Vector3(0.75f, 0.75f, 0.75f)},
        {{17}, Vector3(0.375f, 0.375f, 0.375f), Vector3(0.375f, 0.375f, 0.375f)},
        {{22, 23, 24}, Vector3(1.26f, 1.26f, 1.26f), Vector3(1.26f, 1.26f, 1.26f)},
        {{27, 28, 29}, std::nullopt, std::nullopt},
    };
    for (const Row& row : rows) {
        for (int type : row.types) {
            // Two empty optionals compare equal, so types 27 to 29 pass only if no size comes
            // back.
            EXPECT_EQ(AttachRules::NewHalfSize(type, false), row.plain) << "type " << type;
            EXPECT_EQ(AttachRules::NewHalfSize(type, true), row.flat) << "type " << type << " flat";
        }
    }
}

}  // namespace
