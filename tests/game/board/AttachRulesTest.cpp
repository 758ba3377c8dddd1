// The attach tables read directly: type to kind, half sizes and reach, spots, placement
// rules, ground continuation, bookkeeping rows and facing.
#include <gtest/gtest.h>

#include <optional>

#include "game/board/AttachRules.h"
#include "game/board/BoardObjectNames.h"

namespace {

using blockbox::AttachRules;
using blockbox::PieceCount;
using engine::Vector3;

TEST(AttachRules, EverySelectedTypeMakesItsKind) {
    // type -> kind, -1 where a type makes nothing.
    const int expected[] = {0,  28, 1,  3,  2,  10, 11, 12, 13, 14, 15, 16, 17, 7,  18, 6,  9, 8,
                            19, 20, 21, 22, 23, 24, 25, 26, 27, -1, -1, -1, 30, 31, 32, 33, 34};
    for (int type = 0; type < 35; ++type) {
        EXPECT_EQ(AttachRules::KindOfType(type), expected[type]) << "type " << type;
    }
    EXPECT_EQ(AttachRules::KindOfType(-1), -1);
    EXPECT_EQ(AttachRules::KindOfType(35), -1);
}

TEST(AttachRules, FlatTypesAreTheTypesOfFlatKinds) {
    for (int type = 0; type < 35; ++type) {
        const int kind = AttachRules::KindOfType(type);
        EXPECT_EQ(AttachRules::IsFlatType(type), kind >= 0 && AttachRules::IsFlatKind(kind))
            << "type " << type;
    }
}

TEST(AttachRules, FaceNamesRoundTrip) {
    for (int face = 0; face < 6; ++face) {
        EXPECT_EQ(AttachRules::FaceIndexOf(AttachRules::FaceNameOf(face)), face);
    }
    EXPECT_EQ(AttachRules::FaceIndexOf(blockbox::BoardObjectNames::backFaceName), 0);
    EXPECT_EQ(AttachRules::FaceIndexOf(blockbox::BoardObjectNames::bottomFaceName), 5);
    EXPECT_EQ(AttachRules::FaceIndexOf("Sideways"), -1);
}

struct ReachCase {
    int touchedKind;
    float touchedY;
    int face;
    int type;
    Vector3 reach;
};

TEST(AttachRules, ReachIsOwnHalfSizePlusTheNewOne) {
    const ReachCase cases[] = {
        // A block on a block.
        {0, 0.0f, 0, 3, {1.0f, 1.0f, 1.0f}},
        // A tile (type 2, v 0.1) on a block, and on a tile: as wide as a block there.
        {0, 0.0f, 0, 2, {0.6f, 0.6f, 0.6f}},
        {1, 0.0f, 0, 2, {1.0f, 0.2f, 1.0f}},
        // Type 12 on the side of a flat piece adds nothing sideways.
        {12, 0.0f, 3, 12, {0.5f, 0.36f, 0.5f}},
        {0, 0.0f, 3, 12, {0.61f, 0.61f, 0.61f}},
        // Types 27 to 29 add nothing.
        {0, 0.0f, 0, 27, {0.5f, 0.5f, 0.5f}},
        // Kind 7 is wide, kind 18 two thirds tall.
        {7, 0.0f, 3, 3, {1.75f, 1.0f, 1.75f}},
        {18, 0.0f, 4, 14, {1.167f, 1.334f, 1.167f}},
        // A ground tile below the board's rest height: a tile's size, whatever the type...
        {1, -0.6f, 0, 15, {1.0f, 0.2f, 1.0f}},
        {26, -1.0f, 5, 22, {1.0f, 0.2f, 1.0f}},
        // ... but not on its top face, and not within 0.001 of the rest height.
        {9, -0.6f, 4, 15, {1.25f, 0.85f, 1.25f}},
        {1, -0.5005f, 0, 15, {1.25f, 0.85f, 1.25f}},
        // A name that is no kind has no size of its own.
        {-1, 0.0f, 0, 3, {0.5f, 0.5f, 0.5f}},
    };
    for (const ReachCase& c : cases) {
        EXPECT_EQ(AttachRules::Reach(c.touchedKind, c.touchedY, c.face, c.type), c.reach)
            << "kind " << c.touchedKind << " y " << c.touchedY << " face " << c.face << " type "
            << c.type;
    }
}

struct SpotCase {
    int face;
    int touchedKind;
    int type;
    Vector3 scale;
    Vector3 offset;
    std::optional<Vector3> axis;
};

TEST(AttachRules, SpotOfEachFace) {
    const Vector3 r(1.0f, 2.0f, 3.0f);
    const Vector3 one = Vector3::one();
    const SpotCase cases[] = {
        {0, 0, 3, one, {0, 0, -3}, Vector3(0, 0, -1)},
        {1, 0, 3, one, {0, 0, 3}, Vector3(0, 0, 1)},
        {2, 0, 3, one, {-1, 0, 0}, Vector3(-1, 0, 0)},
        {3, 0, 3, one, {1, 0, 0}, Vector3(1, 0, 0)},
        {4, 0, 3, one, {0, 2, 0}, std::nullopt},
        {5, 0, 3, one, {0, -2, 0}, std::nullopt},
        // Kinds 6 and 18 hang their side spots lower.
        {0, 6, 3, one, {0, -0.25f, -3}, Vector3(0, 0, -1)},
        {3, 18, 3, one, {1, -0.18f, 0}, Vector3(1, 0, 0)},
        // A type-11 piece on top of a kind-12 piece sits a quarter lower.
        {4, 12, 11, one, {0, 1.75f, 0}, std::nullopt},
        {4, 12, 3, one, {0, 2, 0}, std::nullopt},
        // A scaled kind's offset is in its own units.
        {4, 8, 3, {1, 0.75f, 1}, {0, 2.0f / 0.75f, 0}, std::nullopt},
        {2, 23, 3, {1.4f, 2.52f, 1.4f}, {-1.0f / 1.4f, 0, 0}, Vector3(-1, 0, 0)},
    };
    for (const SpotCase& c : cases) {
        const blockbox::FaceSpot spot =
            AttachRules::SpotOf(c.face, r, c.touchedKind, c.type, c.scale);
        EXPECT_TRUE(spot.known);
        EXPECT_EQ(spot.offset, c.offset) << "face " << c.face << " kind " << c.touchedKind;
        EXPECT_EQ(spot.axis.has_value(), c.axis.has_value());
        if (spot.axis && c.axis) {
            EXPECT_EQ(*spot.axis, *c.axis);
        }
    }
    const blockbox::FaceSpot unknown = AttachRules::SpotOf(-1, r, 0, 3, one);
    EXPECT_FALSE(unknown.known);
    EXPECT_EQ(unknown.offset, Vector3::zero());
}

struct PlacementCase {
    int type;
    int touchedKind;
    bool up;
    bool large;
    bool alt;
    bool allowed;
};

TEST(AttachRules, PlacementRules) {
    const PlacementCase cases[] = {
        // Ordinary types go anywhere.
        {3, 9, false, false, false, true},
        {2, 20, true, false, false, true},
        // Extras and figures need an upward face: on the start piece always...
        {18, 0, true, false, false, true},
        {31, 0, false, true, true, false},
        // ... on a tile, base or flat face only on a large triangle or with the other camera.
        {19, 1, true, true, false, true},
        {21, 26, true, false, true, true},
        {33, 27, true, false, false, false},
        {30, 1, false, true, false, false},
        // ... and never on other kinds.
        {34, 3, true, true, true, false},
        // Type 20 only on the ground kind 9.
        {20, 9, true, true, false, true},
        {20, 9, true, false, true, true},
        {20, 9, true, false, false, false},
        {20, 9, false, true, true, false},
        {20, 1, true, true, false, false},
    };
    for (const PlacementCase& c : cases) {
        EXPECT_EQ(AttachRules::PlacementAllowed(c.type, c.touchedKind, c.up, c.large, c.alt),
                  c.allowed)
            << "type " << c.type << " on kind " << c.touchedKind << " up " << c.up << " large "
            << c.large << " alt " << c.alt;
    }
}

TEST(AttachRules, LargeTriangleNeedsEverySideAboveAThird) {
    EXPECT_TRUE(AttachRules::IsLargeTriangle({0, 0, 0}, {1, 0, 0}, {0, 0, 1}));
    EXPECT_FALSE(AttachRules::IsLargeTriangle({0, 0, 0}, {0.3f, 0, 0}, {0, 0, 1}));
    EXPECT_TRUE(AttachRules::IsLargeTriangle({0, 0, 0}, {0.31f, 0, 0}, {0, 0, 0.31f}));
}

struct GroundCase {
    int touchedKind;
    float spotBoardY;
    int face;
    bool continues;
};

TEST(AttachRules, GroundContinuation) {
    const GroundCase cases[] = {
        {1, -0.2f, 0, true},    {9, -0.2f, 3, true},    {26, -1.0f, 5, true}, {1, -0.2f, 4, false},
        {1, -0.001f, 0, false}, {1, 0.0f, 0, false},    {1, 0.5f, 2, false},  {0, -0.2f, 0, false},
        {27, -0.2f, 0, false},  {1, -0.0011f, 1, true},
    };
    for (const GroundCase& c : cases) {
        EXPECT_EQ(AttachRules::ContinuesGround(c.touchedKind, c.spotBoardY, c.face), c.continues)
            << "kind " << c.touchedKind << " y " << c.spotBoardY << " face " << c.face;
    }
    for (int type = 0; type < 35; ++type) {
        const int expected = type == 16 || type == 25 ? type : 2;
        EXPECT_EQ(AttachRules::GroundContinuationType(type), expected);
    }
}

struct RowCase {
    int type;
    PieceCount count;
    int usageKind;
    bool kindCount;
    bool texel;
    bool faceTexture;
};

TEST(AttachRules, BookkeepingAndDressingOfEachType) {
    using C = PieceCount;
    const RowCase cases[] = {
        {0, C::A, 0, false, true, true},        {1, C::A, 28, false, true, false},
        {2, C::A, 1, false, true, false},       {3, C::A, 3, false, true, false},
        {4, C::A, 2, false, true, false},       {5, C::A, 10, false, true, false},
        {6, C::A, 11, false, true, true},       {7, C::A, 12, false, true, false},
        {8, C::A, 13, false, true, false},      {9, C::A, 14, false, true, false},
        {10, C::A, 15, false, true, false},     {11, C::B, 16, false, true, false},
        {12, C::B, 17, false, true, false},     {13, C::B, 7, true, true, false},
        {14, C::B, 18, true, true, false},      {15, C::B, 6, true, true, false},
        {16, C::B, 9, true, false, false},      {17, C::B, 8, false, true, false},
        {18, C::None, 19, false, false, false}, {19, C::None, 20, false, false, false},
        {20, C::None, 21, false, false, false}, {21, C::None, 22, true, false, false},
        {22, C::B, 23, false, false, false},    {23, C::B, 24, false, false, false},
        {24, C::B, 25, false, false, false},    {25, C::B, 26, false, false, true},
        {26, C::A, 27, false, true, false},     {30, C::None, 19, false, false, false},
        {31, C::None, 20, false, false, false}, {32, C::None, 20, false, false, false},
        {33, C::None, -1, true, false, false},  {34, C::None, 20, false, false, false},
    };
    for (const RowCase& c : cases) {
        const blockbox::CreationRow row = AttachRules::CreationRowOf(c.type);
        EXPECT_EQ(row.kind, AttachRules::KindOfType(c.type)) << "type " << c.type;
        EXPECT_EQ(row.count, c.count) << "type " << c.type;
        EXPECT_EQ(row.usageKind, c.usageKind) << "type " << c.type;
        EXPECT_EQ(row.kindCount, c.kindCount) << "type " << c.type;
        EXPECT_EQ(row.texel, c.texel) << "type " << c.type;
        EXPECT_EQ(row.faceTexture, c.faceTexture) << "type " << c.type;
    }
    EXPECT_EQ(AttachRules::CreationRowOf(28).kind, -1);
}

struct FacingCase {
    int face;
    int touchedKind;
    int type;
    Vector3 boardNormal;
    std::optional<Vector3> euler;
};

TEST(AttachRules, FacingFollowsTheBoardNormal) {
    const float y = 30.0f;
    const FacingCase cases[] = {
        {2, 0, 3, {-1, 0, 0}, Vector3(270, 120, 0)},
        {3, 0, 3, {1, 0, 0}, Vector3(270, 300, 0)},
        {0, 0, 3, {0, 0, -1}, Vector3(270, 30, 0)},
        {1, 0, 3, {0, 0, 1}, Vector3(270, 210, 0)},
        // Top and slanted faces keep the piece as it is.
        {4, 0, 3, {0, 1, 0}, std::nullopt},
        {0, 0, 3, {0.6f, 0, 0.8f}, std::nullopt},
        // Type 26 always faces the board's turn.
        {4, 0, 26, {0, 1, 0}, Vector3(0, 120, 0)},
        // A flat type on a flat kind keeps its rotation, except on the bottom face.
        {0, 1, 2, {0, 0, -1}, std::nullopt},
        {5, 1, 2, {0, 0, -1}, Vector3(270, 30, 0)},
    };
    for (const FacingCase& c : cases) {
        const auto euler =
            AttachRules::FacingEuler(c.face, c.touchedKind, c.type, c.boardNormal, y);
        EXPECT_EQ(euler.has_value(), c.euler.has_value())
            << "face " << c.face << " type " << c.type;
        if (euler && c.euler) {
            EXPECT_EQ(*euler, *c.euler) << "face " << c.face << " type " << c.type;
        }
    }
}

TEST(AttachRules, TipUnlessFlatOrBaseWithFlatTypeOrType26) {
    EXPECT_TRUE(AttachRules::Tips(0, 3));
    EXPECT_FALSE(AttachRules::Tips(1, 3));
    EXPECT_FALSE(AttachRules::Tips(27, 2));
    EXPECT_TRUE(AttachRules::Tips(27, 3));
    EXPECT_FALSE(AttachRules::Tips(0, 26));
}

}  // namespace
