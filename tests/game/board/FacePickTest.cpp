// Turning a touch into a face: the touch area, a real ray cast into each face of each
// piece shape, the picking cube, the marker of a face, a second tap that drops, and the
// tutorial's touch without a finger.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/physics/MeshCollider.h"
#include "game/board/BoardObjectNames.h"
#include "game/board/BuildPiece.h"
#include "game/board/FaceMarkerRules.h"
#include "game/board/PieceAttacher.h"
#include "game/board/PieceFacePicker.h"
#include "tests/game/board/BoardTestScene.h"
#include "tests/game/board/FaceAim.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace engine;
using blockbox::BuildPiece;
using blockbox::PieceFacePicker;
using boardtest::BoardScene;
using N = blockbox::BoardObjectNames;

// Puts prefab pieces on a test board, aims the camera straight at one face and hands the picker
// the middle of the screen, so the ray runs along that face's normal. The outcome is read from the
// piece's faceMarker and from the shared editor state, and frames are then run until the waiting
// attach or drop is over. A pick leaves a pending touch on the piece: tests that pick the same
// piece again either clear it with Forget or mean the next pick as a second tap. The tutorial's
// touches go through TouchFace and need no aiming. Pieces get one frame after Place before they
// are touched.
constexpr int kScreen = 1000;
// Pixel (500, 500), the point AimAt's line of sight passes through. It has to follow the size
// given to Screen::SetSize, or the ray would leave the camera at an angle.
const Vector3 kCentre(kScreen / 2.0f, kScreen / 2.0f, 0.0f);

// The scene member is built before the constructor body runs, so the screen gets its size after
// the scene exists but before any test body starts.
class FacePickTest : public ::testing::Test {
protected:
    FacePickTest() { Screen::SetSize(kScreen, kScreen); }

    // The direction is taken along the piece's own axes, so a turned piece is still met square on,
    // from 20 units outside its centre.
    void AimAt(const Ref<GameObject>& piece, int face) {
        boardtest::AimAtFace(*scene.camera, piece, face, 20.0f);
    }
    // Stops the waiting attach, removes the marker and unlocks the editor without running frames.
    // Without it the next pick on the piece would count as a second tap and drop it.
    void Forget(const Ref<GameObject>& piece) { boardtest::ForgetTouch(piece, *scene.state); }

    BoardScene scene;
};

TEST_F(FacePickTest, TheTouchAreaLeavesOutTheBars) {
    struct Case {
        float x, y;
        bool handled;
    };
    // Each limit is pinned from both sides: a height of 0.18 is refused and 0.19 taken, a width of
    // 0.93 is refused and 0.92 taken. Near the top, at 0.9, the middle is taken but 0.05 and 0.72
    // across are not.
    const Case cases[] = {{0.5f, 0.18f, false}, {0.93f, 0.5f, false}, {0.72f, 0.9f, false},
                          {0.05f, 0.9f, false}, {0.5f, 0.9f, true},   {0.5f, 0.19f, true},
                          {0.92f, 0.5f, true}};
    for (const Case& c : cases) {
        // The fractions become pixels of an 800 by 600 screen, so (0.5, 0.18) is asked as (400,
        // 108). The size is passed in, so the fixture's 1000 by 1000 screen plays no part.
        EXPECT_EQ(PieceFacePicker::InTouchArea(c.x * 800, c.y * 600, 800, 600), c.handled)
            << c.x << ", " << c.y;
    }
}

// A real ray into each face of a cube-shaped piece, a picked one and a flat one.
TEST_F(FacePickTest, ARayIntoEachFaceSelectsThatFace) {
    // Kinds 3, 15 and 12 have a picking cube height and 0, 7 and 6 have none (see
    // PickingCubeHeightsByKind), so both groups go through the same six faces.
    for (int kind : {0, 3, 15, 12, 7, 6, 23}) {
        // The 30 degree turn sets the piece's axes apart from the world's, so a face or marker
        // worked out in world axes would not match.
        Ref<GameObject> piece = scene.Place(kind, {0, 2, 0}, {0, 30, 0});
        BoardScene::Frame();
        for (int face = 0; face < 6; ++face) {
            AimAt(piece, face);
            piece->GetComponent<PieceFacePicker>()->PickFace(kCentre);
            auto paint = piece->GetComponent<BuildPiece>();
            ASSERT_TRUE(paint->faceMarker) << "kind " << kind << " face " << face;
            // The marker rules are the reference here. The marker's world position is brought back
            // into the piece's space before the two are compared.
            const Vector3 expected = blockbox::FaceMarkerRules::ForFace(kind, face).offset;
            EXPECT_EQ(piece->transformPtr()->InverseTransformPoint(
                          paint->faceMarker->transformPtr()->position()),
                      expected)
                << "kind " << kind << " face " << face;
            EXPECT_TRUE(scene.state->inputLocked);
            // The picking cube serves a single pick and must be gone when PickFace returns, also
            // for the kinds that need one.
            EXPECT_FALSE(piece->GetComponent<PieceFacePicker>()->pickingCube);
            Forget(piece);
        }
        // The next kind goes to the same spot, so this piece has to be out of the way before the
        // next ray is cast.
        Object::DestroyImmediate(piece);
    }
}

TEST_F(FacePickTest, ATriangleBeyondTheCubeSelectsNothing) {
    Ref<GameObject> piece = scene.Place(0, {0, 0.5f, 0});
    // A collider whose first twelve triangles lie behind the camera's line, so the ray
    // hits triangle 12.
    Ref<Mesh> mesh = boardtest::BoxMesh({0.5f, 0.5f, 0.5f});
    std::vector<Vector3> vertices = mesh->vertices();
    std::vector<int> triangles = mesh->triangles();
    // Moving the box 100 along x takes its twelve triangles out of the ray's path while they keep
    // the indices 0 to 11, two for each face of a cube.
    for (Vector3& v : vertices)
        v += Vector3(100, 0, 0);
    // Taken before the new corners are added, so it is the index of the first of them.
    const int base = static_cast<int>(vertices.size());
    // The triangle lies at z -0.6, in front of face 0, and covers the centre line: at x 0, y 0 the
    // sum x + y is below 2, where its slanted edge runs. Its corners are ordered so that it faces
    // -z, towards the camera.
    for (const Vector3& v :
         {Vector3(-1, -1, -0.6f), Vector3(-1, 3, -0.6f), Vector3(3, -1, -0.6f)}) {
        vertices.push_back(v);
    }
    // Added at the end, it becomes triangle 12, the first index that belongs to no face of a cube.
    triangles.insert(triangles.end(), {base, base + 1, base + 2});
    mesh->SetVertices(vertices);
    mesh->SetTriangles(triangles);
    piece->GetComponent<MeshCollider>()->SetSharedMesh(mesh);
    BoardScene::Frame();
    AimAt(piece, 0);
    piece->GetComponent<PieceFacePicker>()->PickFace(kCentre);
    EXPECT_FALSE(piece->GetComponent<BuildPiece>()->faceMarker);
    EXPECT_FALSE(scene.state->inputLocked);
    EXPECT_TRUE(scene.state->pieceSelected) << "the piece is selected all the same";
}

TEST_F(FacePickTest, TheWidePieceShowsItsLongMarkers) {
    Ref<GameObject> wide = scene.Place(7, {0, 0.5f, 0});
    BoardScene::Frame();
    AimAt(wide, 1);
    wide->GetComponent<PieceFacePicker>()->PickFace(kCentre);
    auto paint = wide->GetComponent<BuildPiece>();
    ASSERT_TRUE(paint->faceMarker);
    // The marker is placed in the piece's space: 1.255 out on the long z side, against 0.505 on
    // top further down, the same as on a cube.
    EXPECT_EQ(paint->faceMarker->transformPtr()->localPosition(), Vector3(0, 0, 1.255f));
    EXPECT_EQ(paint->faceMarker->name, N::faceMarkerName);
    Forget(wide);
    AimAt(wide, 4);
    wide->GetComponent<PieceFacePicker>()->PickFace(kCentre);
    EXPECT_EQ(paint->faceMarker->transformPtr()->localPosition(), Vector3(0, 0.505f, 0));
}

TEST_F(FacePickTest, OneTapAttachesTwoTapsDrop) {
    Ref<GameObject> start = scene.Place(0, {0, 0.5f, 0});
    Ref<GameObject> other = scene.Place(3, {3, 0.5f, 0});
    scene.pieceCounts->countA = 2;
    BoardScene::Frame();
    // The kind the board is told to attach next.
    scene.selectedType = 3;
    AimAt(start, 4);
    auto picker = start->GetComponent<PieceFacePicker>();
    picker->PickFace(kCentre);
    BoardScene::RunFor(0.2f);
    EXPECT_EQ(BoardScene::PieceCount(), 2) << "the attach waits 0.3 s";
    // 0.2 s and 0.2 s make 0.4 s, past the 0.3 s wait, so the count goes from 2 to 3 here.
    BoardScene::RunFor(0.2f);
    EXPECT_EQ(BoardScene::PieceCount(), 3);
    EXPECT_FALSE(scene.state->pieceSelected);
    // The lock outlasts the attach itself: it is held while the new piece flies and released when
    // it lands.
    BoardScene::RunFor(1.0f);
    EXPECT_FALSE(scene.state->inputLocked) << "the new piece landed";

    AimAt(other, 4);
    auto otherPicker = other->GetComponent<PieceFacePicker>();
    otherPicker->PickFace(kCentre);
    // 0.1 s is well inside the 0.3 s wait, so the next pick finds the touch still pending, which
    // makes it a second tap.
    BoardScene::RunFor(0.1f);
    otherPicker->PickFace(kCentre);
    BoardScene::RunFor(1.0f);
    EXPECT_FALSE(other) << "the second tap dropped it";
    // Three pieces less the dropped one. A count of 3 would mean that the first tap's attach had
    // still gone through.
    EXPECT_EQ(BoardScene::PieceCount(), 2) << "and nothing was attached";
    EXPECT_FALSE(scene.state->inputLocked);
    EXPECT_EQ(BoardScene::MarkerCount(), 0);
}

// The only building piece may not be dropped, so the second tap cancels the attach and is then
// refused. The flags and markers of both taps must be cleared all the same, or the piece could not
// be touched again.
TEST_F(FacePickTest, TwoTapsOnTheLastPieceKeepItAndTheBoardListens) {
    Ref<GameObject> start = scene.Place(0, {0, 0.5f, 0});
    BoardScene::Frame();
    AimAt(start, 4);
    auto picker = start->GetComponent<PieceFacePicker>();
    picker->PickFace(kCentre);
    BoardScene::RunFor(0.1f);
    picker->PickFace(kCentre);
    BoardScene::RunFor(1.0f);
    ASSERT_TRUE(start);
    auto paint = start->GetComponent<BuildPiece>();
    EXPECT_FALSE(paint->isDropping);
    EXPECT_FALSE(paint->isSelected);
    EXPECT_FALSE(scene.state->inputLocked);
    EXPECT_EQ(BoardScene::MarkerCount(), 0);
    EXPECT_EQ(BoardScene::PieceCount(), 1);
}

// The waiting attach goes away with its piece and cannot release the lock later, so the lock and
// the selection have to be cleared as part of the piece's end.
TEST_F(FacePickTest, APieceDestroyedWhileItsAttachWaitsLeavesTheBoardUnlocked) {
    Ref<GameObject> start = scene.Place(0, {0, 0.5f, 0});
    BoardScene::Frame();
    AimAt(start, 4);
    start->GetComponent<PieceFacePicker>()->PickFace(kCentre);
    ASSERT_TRUE(scene.state->inputLocked);
    // As a level opened from the slot panel clears the board.
    Object::Destroy(start);
    BoardScene::RunFor(0.5f);
    EXPECT_FALSE(scene.state->inputLocked);
    EXPECT_FALSE(scene.state->pieceSelected);
}

TEST_F(FacePickTest, TheTutorialTouchAttachesToTheBack) {
    Ref<GameObject> start = scene.Place(0, {0, 0.5f, 0});
    BoardScene::Frame();
    scene.selectedType = 3;
    start->GetComponent<BuildPiece>()->TouchFace(3);
    EXPECT_TRUE(scene.state->inputLocked);
    EXPECT_EQ(start->GetComponent<BuildPiece>()->faceMarker->transformPtr()->localPosition(),
              Vector3(0, 0, -0.505f));
    BoardScene::RunFor(0.4f);
    auto attacher = start->GetComponent<blockbox::PieceAttacher>();
    ASSERT_TRUE(attacher->lastCreatedPiece);
    BoardScene::RunFor(1.0f);
    // With the board at its home height of -0.5 the start piece sits at the world origin, so its
    // neighbour at the back is one unit along -z.
    EXPECT_EQ(attacher->lastCreatedPiece->transformPtr()->position(), Vector3(0, 0, -1));
}

// The selected piece is inactive and cannot run a coroutine. Passing it the touch would log an
// error and could leave the lock on with nothing running to release it.
TEST_F(FacePickTest, ATouchIsNotHandedToAHiddenSelectedPiece) {
    Ref<GameObject> start = scene.Place(0, {0, 0.5f, 0});
    Ref<GameObject> other = scene.Place(3, {3, 0.5f, 0});
    BoardScene::Frame();
    scene.state->selectedPiece = start;
    scene.state->selectedBuildPiece = start->GetComponent<BuildPiece>();
    scene.state->pieceSelected = true;
    start->SetActive(false);
    AimAt(other, 4);
    // The capture has to be in place before the pick, since the error would be logged during that
    // call.
    testsupport::LogCapture log;
    other->GetComponent<PieceFacePicker>()->PickFace(kCentre);
    BoardScene::RunFor(0.5f);
    EXPECT_FALSE(log.Contains(LogType::Error, "Coroutine"));
    EXPECT_FALSE(scene.state->inputLocked);
    EXPECT_EQ(BoardScene::MarkerCount(), 0);
}

TEST_F(FacePickTest, TouchesAreIgnoredWhileTheBoardIsClosed) {
    Ref<GameObject> start = scene.Place(0, {0, 0.5f, 0});
    BoardScene::Frame();
    AimAt(start, 4);
    auto picker = start->GetComponent<PieceFacePicker>();
    scene.state->type20Selected = true;
    picker->PickFace(kCentre);
    // Cleared before the next flag is set, so each flag has to refuse the touch by itself.
    scene.state->type20Selected = false;
    scene.state->roundPlaying = true;
    picker->PickFace(kCentre);
    EXPECT_FALSE(start->GetComponent<BuildPiece>()->faceMarker);
    // Refused touches are not counted either.
    EXPECT_EQ(scene.state->touchCount, 0);
    scene.state->roundPlaying = false;
    // Both flags are off now, so only the place refuses this touch: 100 of 1000 pixels is a height
    // of 0.1, below the 0.18 that the touch area already leaves out.
    picker->PickFace({kCentre.x, kScreen * 0.1f, 0});
    EXPECT_FALSE(start->GetComponent<BuildPiece>()->faceMarker);
}

// The kinds that are not cube-shaped are picked on a cube of local scale (1.01, h, 1.01).
TEST_F(FacePickTest, PickingCubeHeightsByKind) {
    const std::pair<int, float> withCube[] = {
        {3, 1.01f}, {27, 1.01f}, {15, 0.09f}, {11, 0.51f}, {12, 0.51f}};
    for (const auto& [kind, height] : withCube) {
        // The height is optional and is empty for kinds picked without a cube, so it must be
        // checked before it is read.
        ASSERT_TRUE(PieceFacePicker::PickingCubeHeight(kind)) << "kind " << kind;
        EXPECT_EQ(*PieceFacePicker::PickingCubeHeight(kind), height) << "kind " << kind;
    }
    for (int kind : {0, 1, 2, 6, 7, 9, 13, 26, 28, 100}) {
        EXPECT_FALSE(PieceFacePicker::PickingCubeHeight(kind)) << "kind " << kind;
    }
}

// The tutorial's touch types 0 to 2: the marker's place and turn, and the face the piece
// is attached to (types 0 and 1 on top, type 2 on the left).
TEST_F(FacePickTest, TutorialTouchTypesMarkAndAttachTheirFaces) {
    struct Case {
        int type;
        Vector3 markerAt;
        Vector3 markerEuler;
        Vector3 newPieceDirection;
    };
    // Types 0 and 1 differ only in the marker's height, 0.105 against 0.505; both attach upwards.
    const Case cases[] = {{0, {0, 0.105f, 0}, {0, 0, 0}, {0, 1, 0}},
                          {1, {0, 0.505f, 0}, {0, 0, 0}, {0, 1, 0}},
                          {2, {-0.505f, 0, 0}, {0, 0, 270}, {-1, 0, 0}}};
    scene.selectedType = 3;
    for (const Case& c : cases) {
        Ref<GameObject> start = scene.Place(0, {0, 0.5f, 0});
        BoardScene::Frame();
        auto paint = start->GetComponent<BuildPiece>();
        paint->TouchFace(c.type);
        EXPECT_TRUE(scene.state->inputLocked) << "type " << c.type;
        ASSERT_TRUE(paint->faceMarker) << "type " << c.type;
        EXPECT_EQ(paint->faceMarker->transformPtr()->localPosition(), c.markerAt)
            << "type " << c.type;
        // Compared as an angle in degrees, which allows for rounding and for two quaternions of
        // opposite sign that mean the same turn.
        EXPECT_LT(Quaternion::Angle(paint->faceMarker->transformPtr()->rotation(),
                                    Quaternion::Euler(c.markerEuler)),
                  0.05f)
            << "type " << c.type;
        BoardScene::RunFor(0.4f);
        auto attacher = start->GetComponent<blockbox::PieceAttacher>();
        ASSERT_TRUE(attacher->lastCreatedPiece) << "type " << c.type;
        Ref<GameObject> made = attacher->lastCreatedPiece;
        BoardScene::RunFor(1.0f);
        const Vector3 away = (made->transformPtr()->position() - start->transformPtr()->position());
        // Only the direction counts, not the distance: a dot product above 0.99 allows about 8
        // degrees.
        EXPECT_GT(Vector3::Dot(away.normalized(), c.newPieceDirection), 0.99f) << "type " << c.type;
        Object::DestroyImmediate(made);
        Object::DestroyImmediate(start);
        // The cases share one scene, so the lock and selection are put back by hand; a leftover
        // selection could change how the next touch is taken.
        scene.state->inputLocked = false;
        scene.state->pieceSelected = false;
    }
}

}  // namespace
