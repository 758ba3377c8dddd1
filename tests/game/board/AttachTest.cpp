// Attaching a piece to a face on a live board: the spots, tip and facing of the new piece,
// the refusals, the ground continuation, the height marker, the counters and dressing, the
// zoom, and the recovery of a failed attach.
#include <gtest/gtest.h>

#include <array>

#include "engine/core/Engine.h"
#include "engine/mesh/MeshFilter.h"
#include "game/board/AttachRules.h"
#include "game/board/BoardObjectNames.h"
#include "game/board/BuildPiece.h"
#include "game/board/PieceAttacher.h"
#include "game/board/PieceFacePicker.h"
#include "game/board/PieceFaceTexture.h"
#include "game/board/PieceKinds.h"
#include "game/foundation/AnimatorDriver.h"
#include "game/foundation/FlyToAndScale.h"
#include "tests/game/board/BoardTestScene.h"

namespace {

using namespace engine;
using blockbox::AttachRules;
using blockbox::PieceAttacher;
using boardtest::BoardScene;
using N = blockbox::BoardObjectNames;

// The triangle pair of each face in the standard cube layout.
constexpr std::array<int, 6> kPairOfFace = {2, 0, 4, 5, 1, 3};

// Gives the points of one face, taking its triangle pair from the table; the top, face 4, is pair
// 1. The table is indexed without a check, so face must be 0 to 5.
std::vector<Vector3> FacePoints(const Ref<GameObject>& piece, int face) {
    const Ref<Mesh>& mesh = piece->GetComponent<MeshFilter>()->sharedMesh();
    return blockbox::PieceFacePicker::FacePoints(*mesh, kPairOfFace[face], *piece->transformPtr());
}

// The rows follow the face order back, front, left, right, top, bottom, which must match
// FaceNameOf. The piece's turn is applied: on a piece turned 90 about y, the back's (0, 0, -1)
// becomes (-1, 0, 0).
Vector3 FaceNormal(const Ref<GameObject>& piece, int face) {
    const Vector3 local[] = {{0, 0, -1}, {0, 0, 1}, {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    return piece->transformPtr()->TransformDirection(local[face]);
}

// Each test gets a fresh scene and log. Tests that only need the landed piece go through Attach;
// those that check a refusal, a failure or a piece still in flight call AttachToFace themselves,
// so that no extra time passes.
class AttachTest : public ::testing::Test {
protected:
    // Attaches the selected type to a face of the piece as the delayed attach does, and
    // lets the new piece land.
    Ref<GameObject> Attach(const Ref<GameObject>& piece, int face) {
        // The lock is taken first because AttachToFace is handed a locked scene and the landing is
        // what releases it; without this the unlock checks would pass on a scene that was never
        // locked.
        scene.state->inputLocked = true;
        auto attacher = piece->GetComponent<PieceAttacher>();
        attacher->AttachToFace(AttachRules::FaceNameOf(face), FacePoints(piece, face),
                               FaceNormal(piece, face));
        // Empty after a refused attach, even when an earlier one on the same piece succeeded, so
        // callers can test the result directly.
        Ref<GameObject> made = attacher->lastCreatedPiece;
        // The new piece flies to its spot, so its position and rotation are only final after this
        // second has run.
        BoardScene::RunFor(1.0f);
        return made;
    }
    static Vector3 WorldOf(const Ref<GameObject>& piece) {
        return piece->transformPtr()->position();
    }

    // Declared before the log, so it is built first and destroyed last.
    BoardScene scene;
    testsupport::LogCapture log;
};

TEST_F(AttachTest, ATileOnTheStartPieceAndOnATile) {
    // The board rests at world y -0.5, so board height 0.5 puts the piece's centre at world 0.
    Ref<GameObject> start = scene.Place(0, {0, 0.5f, 0});
    BoardScene::Frame();
    scene.selectedType = 2;
    Ref<GameObject> tile = Attach(start, 0);
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->name, blockbox::BoardNames::kind1Name);
    // Half the start piece, 0.5, plus half the tile's thickness, 0.1.
    EXPECT_EQ(WorldOf(tile), Vector3(0, 0, -0.6f));
    // A back face on an unturned board gives a facing of (270, 0, 0).
    EXPECT_EQ(
        Quaternion::Angle(tile->transformPtr()->localRotation(), Quaternion::Euler(270, 0, 0)),
        0.0f);
    EXPECT_FALSE(scene.state->inputLocked) << "the landing unlocks input";
    EXPECT_TRUE(tile->transformPtr()->parentPtr() == scene.board->transformPtr());

    // On a turned tile: a tile's width away, and the tile's own rotation (no tip, no facing).
    Ref<GameObject> ground = scene.Place(1, {5, 0.5f, 0}, {0, 30, 0});
    BoardScene::Frame();
    // Type 2 is still selected. The tile is at world y 0, not below the board, so this is an
    // ordinary attach and not a ground continuation.
    Ref<GameObject> next = Attach(ground, 0);
    ASSERT_TRUE(next);
    // A tile beside a tile reaches 1.0 sideways, not the 0.6 it reaches from a block. The point is
    // taken in the turned tile's frame, so the 30 degrees are part of the check.
    const Vector3 away = ground->transformPtr()->TransformPoint({0, 0, -1.0f});
    EXPECT_EQ(WorldOf(next), away);
    EXPECT_LT(
        Quaternion::Angle(next->transformPtr()->rotation(), ground->transformPtr()->rotation()),
        0.01f);
}

// One attach to a turned start piece, with the landed piece's world position and world rotation.
struct TurnCase {
    Vector3 pieceEuler;
    int face;
    Vector3 target;
    Vector3 expectedEuler;
};

// A block (type 3) on each face of a turned start piece at the world origin.
TEST_F(AttachTest, TipAndFacingOnEachFaceOfATurnedPiece) {
    // The facing's y angle depends on where the side points: 0 for -z, 90 for -x, 180 for +z and
    // 270 for +x. Up and down faces get no facing, so there the piece's own turn and the tip
    // decide.
    const TurnCase cases[] = {
        // Turned about y: the sides face the board's axes, so facing decides.
        {{0, 90, 0}, 0, {-1, 0, 0}, {270, 90, 0}},
        {{0, 90, 0}, 1, {1, 0, 0}, {270, 270, 0}},
        {{0, 90, 0}, 2, {0, 0, 1}, {270, 180, 0}},
        {{0, 90, 0}, 3, {0, 0, -1}, {270, 0, 0}},
        {{0, 90, 0}, 4, {0, 1, 0}, {0, 90, 0}},
        {{0, 90, 0}, 5, {0, -1, 0}, {0, 90, 0}},
        // Tipped about x: the back faces up and the new piece is tipped upright; the front
        // faces down and the piece is tipped on over; the top faces +z and facing turns it.
        {{90, 0, 0}, 0, {0, 1, 0}, {0, 0, 0}},
        {{90, 0, 0}, 1, {0, -1, 0}, {180, 0, 0}},
        {{90, 0, 0}, 2, {-1, 0, 0}, {270, 90, 0}},
        {{90, 0, 0}, 3, {1, 0, 0}, {270, 270, 0}},
        {{90, 0, 0}, 4, {0, 0, 1}, {270, 180, 0}},
        {{90, 0, 0}, 5, {0, 0, -1}, {270, 0, 0}},
    };
    // A block on a block reaches 0.5 + 0.5 = 1 on every axis, so each target is a unit vector
    // along the touched face's world normal.
    scene.selectedType = 3;
    for (const TurnCase& c : cases) {
        Ref<GameObject> piece = scene.Place(0, {0, 0.5f, 0}, c.pieceEuler);
        BoardScene::Frame();
        Ref<GameObject> made = Attach(piece, c.face);
        ASSERT_TRUE(made) << "face " << c.face;
        EXPECT_EQ(WorldOf(made), c.target)
            << "turn " << c.pieceEuler.x << "," << c.pieceEuler.y << " face " << c.face;
        // Compared as an angle between rotations because different Euler triples can name one
        // orientation: (180, 0, 0) is the same turn as (0, 180, 180).
        EXPECT_LT(
            Quaternion::Angle(made->transformPtr()->rotation(), Quaternion::Euler(c.expectedEuler)),
            0.05f)
            << "turn " << c.pieceEuler.x << "," << c.pieceEuler.y << " face " << c.face;
        // Both go at once, since the next case places its piece at the same spot.
        Object::DestroyImmediate(made);
        Object::DestroyImmediate(piece);
    }
}

// A kind-13 piece (type 8) on an upward face: the facing leaves it unturned, so it takes
// its default orientation (270, 180, 0); on a side it keeps the facing's turn.
TEST_F(AttachTest, AKind13PieceOnATopFaceTakesItsDefaultOrientation) {
    Ref<GameObject> start = scene.Place(0, {0, 0.5f, 0});
    BoardScene::Frame();
    scene.selectedType = 8;
    Ref<GameObject> top = Attach(start, 4);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->name, blockbox::PieceKinds::NameOf(13));
    EXPECT_LT(
        Quaternion::Angle(top->transformPtr()->localRotation(), Quaternion::Euler(270, 180, 0)),
        0.05f);
    Ref<GameObject> side = Attach(start, 0);
    ASSERT_TRUE(side);
    // This is half a turn away from the default orientation, so applying the default on sides as
    // well would fail here.
    EXPECT_LT(
        Quaternion::Angle(side->transformPtr()->localRotation(), Quaternion::Euler(270, 0, 0)),
        0.05f);
}

TEST_F(AttachTest, FacingFollowsATurnedBoard) {
    // Turned before the piece is placed, so the piece, its face normal and the new spot all turn
    // with the board.
    scene.board->transformPtr()->SetRotation(Quaternion::Euler(0, 90, 0));
    Ref<GameObject> piece = scene.Place(0, {0, 0.5f, 0});
    BoardScene::Frame();
    scene.selectedType = 3;
    Ref<GameObject> made = Attach(piece, 0);
    ASSERT_TRUE(made);
    EXPECT_EQ(WorldOf(made), scene.board->transformPtr()->TransformPoint({0, 0.5f, -1}));
    // The facing adds the board's turn: 0 for the back face plus 90. Measured under the board, the
    // same rotation is back at (270, 0, 0), which the next check confirms.
    EXPECT_LT(Quaternion::Angle(made->transformPtr()->rotation(), Quaternion::Euler(270, 90, 0)),
              0.05f);
    EXPECT_LT(
        Quaternion::Angle(made->transformPtr()->localRotation(), Quaternion::Euler(270, 0, 0)),
        0.05f);
}

// A touched kind, the type put on it and the spot expected, for pairs whose spacing differs from
// block on block.
struct SpotCase {
    const char* what;
    int kind;
    int type;
    int face;
    Vector3 fromCentre;  // in the touched piece's frame
};

TEST_F(AttachTest, SpotsAgainstTheFace) {
    // In the second row the pieces reach 0.75 together, and the quarter taken off leaves 0.5. In
    // the third the wide kind's own half size of 1.25 plus the block's 0.5 gives 1.75. In the last
    // the reach is 1.0 to the side, with 0.25 of drop.
    const SpotCase cases[] = {
        {"a type-12 piece beside a flat piece: the flat piece's half size, nothing added",
         12,
         12,
         3,
         {0.5f, 0, 0}},
        {"a type-11 piece on a kind-12 piece: a quarter lower", 12, 11, 4, {0, 0.5f, 0}},
        {"a block on the wide kind", 7, 3, 1, {0, 0, 1.75f}},
        {"a block beside kind 6 hangs lower", 6, 3, 2, {-1.0f, -0.25f, 0}},
    };
    for (const SpotCase& c : cases) {
        Ref<GameObject> piece = scene.Place(c.kind, {0, 3, 0});
        BoardScene::Frame();
        scene.selectedType = c.type;
        Ref<GameObject> made = Attach(piece, c.face);
        ASSERT_TRUE(made) << c.what;
        EXPECT_EQ(WorldOf(made), piece->transformPtr()->TransformPoint(c.fromCentre)) << c.what;
        Object::DestroyImmediate(made);
        Object::DestroyImmediate(piece);
    }
}

TEST_F(AttachTest, AFigureOrExtraNeedsAnUpwardFaceWithRoom) {
    Ref<GameObject> tile = scene.Place(1, {0, 0.5f, 0});
    BoardScene::Frame();
    scene.selectedType = 18;  // kind 19
    auto attacher = tile->GetComponent<PieceAttacher>();
    const Vector3 up(0, 1, 0);
    // The 0.3 side is too short for a large triangle, while the sides of the second set are 1 or
    // longer. The normal passed is the same, so only the room differs.
    const std::vector<Vector3> small = {{0, 0, 0}, {0.3f, 0, 0}, {0, 0, 1}, {0.3f, 0, 1}};
    const std::vector<Vector3> roomy = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}};

    scene.state->inputLocked = true;
    attacher->AttachToFace(N::topFaceName, small, up);
    EXPECT_FALSE(attacher->lastCreatedPiece);
    EXPECT_FALSE(attacher->placementAllowed);
    EXPECT_FALSE(scene.state->inputLocked) << "a refusal unlocks input";

    scene.state->useAltCamera = true;
    attacher->AttachToFace(N::topFaceName, small, up);
    EXPECT_TRUE(attacher->lastCreatedPiece) << "allowed with the other camera";
    scene.state->useAltCamera = false;

    // The points are roomy, so the 45 degree tilt alone causes the refusal. The attach before it
    // succeeded, so the empty result also shows that a refusal clears lastCreatedPiece.
    attacher->AttachToFace(N::topFaceName, roomy, Vector3(0, 0.7071068f, 0.7071068f));
    EXPECT_FALSE(attacher->lastCreatedPiece) << "never on a tilted face";
    attacher->AttachToFace(N::topFaceName, roomy, up);
    EXPECT_TRUE(attacher->lastCreatedPiece);
    EXPECT_EQ(attacher->lastCreatedPiece->name, blockbox::BoardNames::kind19Name);
    // Kind 19 is counted at index 18. The two successes count, one with the other camera and one
    // on the roomy face; the two refusals do not. Extras add to neither countA nor countB.
    EXPECT_EQ(scene.usageStats->pieceCounts[18], 2);
    EXPECT_EQ(scene.pieceCounts->countA + scene.pieceCounts->countB, 0);
}

TEST_F(AttachTest, NothingAttachesToTheFiguresAndExtras) {
    Ref<GameObject> figure = scene.Place(20, {0, 0.5f, 0});
    BoardScene::Frame();
    // Markers are put in by hand so the refusal has something to clear away; the count at the end
    // must be 0.
    for (int i = 0; i < 2; ++i) {
        Ref<GameObject> marker = GameObject::Create(N::faceMarkerName);
        marker->tag = N::faceMarkerTag;
    }
    // The placement rules let an ordinary type go on any kind, so the refusal here comes from the
    // attacher, because of the kind touched.
    scene.selectedType = 3;
    const int before = BoardScene::PieceCount();
    scene.state->inputLocked = true;
    figure->GetComponent<PieceAttacher>()->AttachToFace(N::topFaceName, FacePoints(figure, 4),
                                                        Vector3(0, 1, 0));
    BoardScene::Frame();
    EXPECT_EQ(BoardScene::PieceCount(), before);
    EXPECT_FALSE(scene.state->inputLocked);
    EXPECT_EQ(BoardScene::MarkerCount(), 0);
    EXPECT_EQ(scene.pieceCounts->countA, 0);
}

// What is selected and the kind that comes out when the attach continues the ground instead.
struct GroundCase {
    int selectedType;
    int madeKind;
};

TEST_F(AttachTest, ASideOfAGroundTileBelowTheBoardContinuesTheGround) {
    // Types 16 and 25 are ground themselves and keep their own kinds, 9 and 26. Any other
    // selection is replaced by type 2, which makes kind 1.
    const GroundCase cases[] = {{3, 1}, {15, 1}, {22, 1}, {16, 9}, {25, 26}};
    for (const GroundCase& c : cases) {
        // Board height -0.2 is world y -0.7, below the rest height of -0.5. That makes the side
        // spot continue the ground and the spacing that of a tile.
        Ref<GameObject> ground = scene.Place(1, {0, -0.2f, 0}, {0, 30, 0});
        BoardScene::Frame();
        scene.selectedType = c.selectedType;
        Ref<GameObject> made = Attach(ground, 3);
        ASSERT_TRUE(made) << "type " << c.selectedType;
        EXPECT_EQ(made->name, blockbox::PieceKinds::NameOf(c.madeKind))
            << "type " << c.selectedType;
        // The distance is 1.0 for every row, whatever was selected; type 15 would otherwise reach
        // 1.25.
        EXPECT_EQ(WorldOf(made), ground->transformPtr()->TransformPoint({1.0f, 0, 0}));
        EXPECT_LT(
            Quaternion::Angle(made->transformPtr()->rotation(), ground->transformPtr()->rotation()),
            0.01f)
            << "the ground keeps its turn";
        Object::DestroyImmediate(made);
        Object::DestroyImmediate(ground);
    }
}

TEST_F(AttachTest, ASpotAboveTwentyRaisesTheHeightMarker) {
    Ref<GameObject> high = scene.Place(0, {0, 20.5f, 0});  // world y 20
    Ref<GameObject> low = scene.Place(0, {4, 18.5f, 0});   // world y 18
    BoardScene::Frame();
    scene.selectedType = 3;
    // The spot is at world y 19, under the limit, so nothing is saved.
    Attach(low, 4);
    EXPECT_EQ(scene.markerSaves, 0);
    // The spot is at world y 21, past the limit; the marker ends at 26, five above it.
    Attach(high, 4);
    EXPECT_EQ(scene.markerSaves, 1);
    EXPECT_EQ(scene.heightMarker->transformPtr()->position().y, 26.0f);
}

TEST_F(AttachTest, ANewPieceIsCountedPaintedAndDressed) {
    Ref<GameObject> start = scene.Place(0, {0, 0.5f, 0});
    BoardScene::Frame();

    scene.selectedType = 13;  // kind 7: countB, its usage counter and its KindCounts count
    Ref<GameObject> wide = Attach(start, 4);
    ASSERT_TRUE(wide);
    EXPECT_EQ(scene.pieceCounts->countB, 1);
    EXPECT_EQ(scene.usageStats->pieceCounts[6], 1);
    EXPECT_EQ(scene.kindCounts->kind7, 1);
    auto body = wide->transformPtr()->Find(N::partGroupName);
    ASSERT_TRUE(body);
    // Painting gives every vertex the same second texture coordinate, that of the selected texel.
    for (const Vector2& uv2 : body->GetComponent<MeshFilter>()->mesh()->uv2()) {
        EXPECT_EQ(uv2, scene.texel);
    }
    EXPECT_EQ(body->GetComponent<blockbox::AnimatorDriver>()->state, 2);
    EXPECT_FALSE(wide->transformPtr()->Find(N::hiddenPartName)->gameObjectPtr()->activeSelf());

    scene.selectedType = 0;  // kind 0: countA, a face-atlas cell
    Ref<GameObject> block = Attach(start, 5);
    ASSERT_TRUE(block);
    EXPECT_EQ(scene.pieceCounts->countA, 1);
    EXPECT_EQ(scene.usageStats->pieceCounts[0], 1);
    auto face = block->GetComponent<blockbox::PieceFaceTexture>();
    // The test accepts any of the six cells, then works out where that cell's corner lies instead
    // of expecting a fixed one.
    EXPECT_GE(face->GetCell(), 0);
    EXPECT_LT(face->GetCell(), 6);
    const Vector2 corner = blockbox::PieceFaceTexture::MapIntoCell({0, 0}, face->GetCell());
    const auto& uv = block->GetComponent<MeshFilter>()->mesh()->uv();
    bool hasCorner = false;
    for (const Vector2& value : uv) {
        hasCorner = hasCorner || value == corner;
    }
    EXPECT_TRUE(hasCorner);

    scene.selectedType = 33;  // kind 33: only its KindCounts count (and only on a top face)
    EXPECT_FALSE(Attach(start, 1));
    // The wide piece already stands on this top face; the attach goes ahead all the same, as a
    // taken spot is no reason to refuse.
    ASSERT_TRUE(Attach(start, 4));
    EXPECT_EQ(scene.kindCounts->kind33, 1);
    // Summed over all kinds to show that type 33 adds no usage: the 2 are the wide piece and the
    // block.
    int usage = 0;
    for (int count : scene.usageStats->pieceCounts)
        usage += count;
    EXPECT_EQ(usage, 2);
}

TEST_F(AttachTest, AFailedAttachLeavesNothingBehindAndUnlocksInput) {
    Ref<GameObject> start = scene.Place(0, {0, 0.5f, 0});
    BoardScene::Frame();
    // A prefab without the hidden part.
    scene.prefabs[3] = New<Prefab>("Broken", [] {
        Ref<GameObject> root = GameObject::Create("Broken");
        root->tag = blockbox::BoardNames::pieceTag;
        root->AddComponent<MeshFilter>();
        root->AddComponent<blockbox::BuildPiece>();
        root->AddComponent<blockbox::FlyToAndScale>();
        return root;
    });
    scene.selectedType = 3;
    const int before = BoardScene::PieceCount();
    scene.state->inputLocked = true;
    // Called directly, without the second of flight, so the unlock checked below comes from the
    // failure and not from a landing.
    start->GetComponent<PieceAttacher>()->AttachToFace(N::topFaceName, FacePoints(start, 4),
                                                       Vector3(0, 1, 0));
    BoardScene::Frame();
    EXPECT_EQ(BoardScene::PieceCount(), before);
    EXPECT_FALSE(scene.state->inputLocked);
    EXPECT_EQ(scene.pieceCounts->countA, 0);
    EXPECT_EQ(scene.usageStats->pieceCounts[4], 0);
    EXPECT_TRUE(log.Contains(LogType::Error, N::hiddenPartName));

    // A piece destroyed in flight unlocks input too.
    scene.prefabs[3] = scene.prefabs[0];
    scene.selectedType = 3;
    // Locked again because the failed attach released it.
    scene.state->inputLocked = true;
    auto attacher = start->GetComponent<PieceAttacher>();
    attacher->AttachToFace(N::topFaceName, FacePoints(start, 4), Vector3(0, 1, 0));
    ASSERT_TRUE(attacher->lastCreatedPiece);
    EXPECT_TRUE(scene.state->inputLocked);
    // No time has run since the attach, so the piece has not landed and its removal is all that
    // can release the lock.
    Object::Destroy(attacher->lastCreatedPiece);
    BoardScene::Frame();
    EXPECT_FALSE(scene.state->inputLocked);
}

TEST_F(AttachTest, ZoomOutOneStepWhenAPieceLeavesTheView) {
    Ref<GameObject> start = scene.Place(0, {0, 0.5f, 0});
    BoardScene::Frame();
    auto attacher = start->GetComponent<PieceAttacher>();

    scene.camera->orthographicSize = 4.0f;
    attacher->ZoomToFitIfNeeded();
    BoardScene::RunFor(1.0f);
    EXPECT_EQ(scene.camera->orthographicSize, 4.0f) << "every piece in view";

    // Far enough out to be outside the view at each size used below, so every later call wants to
    // zoom out.
    Ref<GameObject> far = scene.Place(0, {500, 0.5f, 0});
    BoardScene::Frame();
    scene.state->controllerValue = 10.0f;
    scene.camera->orthographicSize = 4.25f;
    attacher->ZoomToFitIfNeeded();
    // The size is rounded to tenths before the step: 4.25 is 42.5 tenths, which goes to 42, and
    // one whole step from 4.2 ends at 5.2.
    EXPECT_EQ(attacher->zoomFrom, 4.2f) << "42.5 rounds to even";
    EXPECT_EQ(attacher->zoomTo, 5.2f);
    EXPECT_EQ(scene.state->controllerValue, 11.0f);
    BoardScene::RunFor(1.0f);
    EXPECT_EQ(scene.camera->orthographicSize, 5.2f);
    // The timer is back at 0, ready for the next zoom.
    EXPECT_EQ(attacher->zoomElapsed, 0.0f);

    // A full step would end at 20.5, so the limit of 20 cuts it short.
    scene.camera->orthographicSize = 19.5f;
    attacher->ZoomToFitIfNeeded();
    BoardScene::RunFor(1.0f);
    EXPECT_EQ(scene.camera->orthographicSize, 20.0f);
    attacher->ZoomToFitIfNeeded();
    BoardScene::RunFor(1.0f);
    EXPECT_EQ(scene.camera->orthographicSize, 20.0f) << "and no further";
}

TEST_F(AttachTest, CentrePivotPutsTheBoardUnderThePieces) {
    Ref<GameObject> a = scene.Place(0, {2, 0.5f, 4});
    Ref<GameObject> b = scene.Place(0, {4, 0.5f, 0});
    BoardScene::Frame();
    // The pieces must leave the board before it moves, or they would be carried along with it.
    a->GetComponent<PieceAttacher>()->UnparentAll();
    a->GetComponent<PieceAttacher>()->CentrePivot();
    // The centre of x 2 and 4 is 3, and of z 4 and 0 is 2; the board keeps its height.
    EXPECT_EQ(scene.board->transformPtr()->position(), Vector3(3, -0.5f, 2));
    // Holds the board's new position, height included, not the distance moved, which would be (3,
    // 0, 2).
    EXPECT_EQ(scene.state->pendingShift, Vector3(3, -0.5f, 2));
    a->GetComponent<PieceAttacher>()->ParentAllToBoard();
    EXPECT_TRUE(b->transformPtr()->parentPtr() == scene.board->transformPtr());
    // Parenting again keeps the world position, so the piece has not moved although the board
    // under it has.
    EXPECT_EQ(b->transformPtr()->position(), Vector3(4, 0, 0));
}

}  // namespace
