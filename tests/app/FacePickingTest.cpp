// The board's behaviour on the real piece prefabs: a ray cast into each face of each kind
// picks that face (the prefabs' colliders keep the standard cube layout), and every piece
// that an attach paints carries the current texel in the second uv set of every one of its
// colour meshes.
#include <gtest/gtest.h>

#include <set>

#include "app/EngineSetup.h"
#include "app/board/BoardScene.h"
#include "app/board/PiecePrefabs.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/physics/MeshCollider.h"
#include "game/board/AttachRules.h"
#include "game/board/BoardNames.h"
#include "game/board/BoardObjectNames.h"
#include "game/board/BuildPiece.h"
#include "game/board/FaceMarkerRules.h"
#include "game/board/PieceAttacher.h"
#include "game/board/PieceFacePicker.h"
#include "game/board/PieceKinds.h"
#include "game/foundation/EditorState.h"
#include "game/levels/PersistentController.h"
#include "tests/game/board/FaceAim.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace engine;
using namespace blockbox;
using N = BoardObjectNames;

constexpr int kScreen = 1000;
// With a side of 1000 this is pixel (500, 500). The picking test always casts its ray there, so
// the camera has to be moved until the wanted face lies under that point.
const Vector3 kCentre(kScreen / 2.0f, kScreen / 2.0f, 0.0f);

// Each test gets a board of its own: SetUp builds the scene and looks up the handles the tests
// share, and TearDown resets the world so that no piece or marker carries over into the next test.
class RealBoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        Player::ResetWorld();
        EngineSetup::InstallSystems();
        Screen::SetSize(kScreen, kScreen);
        BoardScene::Build();
        for (int i = 0; i < 3; ++i) {
            Player::Step(1.0f / 60.0f);
        }
        state = EditorState::instance;
        board = GameObject::FindWithTag(N::boardTag);
        camera = GameObject::FindWithTag(N::boardCameraTag)->GetComponent<Camera>();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use these
        // three references without checking them again.
        ASSERT_TRUE(state && board && camera);
    }
    void TearDown() override { Player::ResetWorld(); }

    static void Frames(float seconds) {
        // Game time is turned into whole frames. 0.6 s takes about 36 steps, and rounding in the
        // float sum can add one more.
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) {
            Player::Step(1.0f / 60.0f);
        }
    }
    // A placed piece of a kind, well away from the rest of the board.
    Ref<GameObject> Place(int kind, const Vector3& boardPosition, const Vector3& euler) {
        Ref<GameObject> piece = Instantiate(PiecePrefabs::Prefab(kind));
        piece->name = PieceKinds::NameOf(kind);
        piece->transformPtr()->SetParent(board->transform(), false);
        // Position and angles are local to the board, so both arguments are in the board's own
        // frame and not in world space.
        piece->transformPtr()->SetLocalPosition(boardPosition);
        piece->transformPtr()->SetLocalEulerAngles(euler);
        // Switching on comes last, so a copy that starts inactive first wakes with its name,
        // parent and pose already set.
        piece->SetActive(true);
        return piece;
    }
    void AimAt(const Ref<GameObject>& piece, int face) {
        boardtest::AimAtFace(*camera, piece, face, 4.0f);
    }
    void Forget(const Ref<GameObject>& piece) { boardtest::ForgetTouch(piece, *state); }

    testsupport::TempDataDir data;
    Ref<EditorState> state;
    Ref<GameObject> board;
    Ref<Camera> camera;
};

// One piece of each kind is placed in turn and the camera aimed at its six faces one after the
// other. Which face was picked is read from where the piece's face marker stands, not from a
// reported face number.
TEST_F(RealBoardTest, ARayIntoEachFaceOfEachKindPicksThatFace) {
    for (int kind : PiecePrefabs::Kinds()) {
        if (kind == PieceKinds::kFreePieceKind) {
            continue;
        }
        // High above the ground and turned, so the ray meets only this piece.
        Ref<GameObject> piece = Place(kind, {20, 12, 20}, {0, 30, 0});
        Player::Step(1.0f / 60.0f);
        for (int face = 0; face < 6; ++face) {
            AimAt(piece, face);
            piece->GetComponent<PieceFacePicker>()->PickFace(kCentre);
            auto paint = piece->GetComponent<BuildPiece>();
            ASSERT_TRUE(paint->faceMarker) << PieceKinds::NameOf(kind) << " face " << face;
            const Vector3 expected = FaceMarkerRules::ForFace(kind, face).offset;
            // The marker's world position is brought back into the piece's own space, because the
            // rule's offset is local while the piece stands at (20, 12, 20) and is turned by 30
            // degrees.
            const Vector3 shown = piece->transformPtr()->InverseTransformPoint(
                paint->faceMarker->transformPtr()->position());
            EXPECT_LT(Vector3::Distance(shown, expected), 0.001f)
                << PieceKinds::NameOf(kind) << " face " << face;
            // The touch is forgotten after each face, so that the next pick does not start from
            // the state this one left behind.
            Forget(piece);
        }
        // Every kind is placed on the same spot, so this piece has to be gone at once, or it would
        // stand in the way of the next kind's rays.
        Object::DestroyImmediate(piece);
    }
}

// Each paintable type is attached in turn to the top of the same start piece, and the new piece's
// colour meshes are checked vertex by vertex. The kinds seen are collected, so that the end of the
// test can tell whether any was left out.
TEST_F(RealBoardTest, AnAttachPaintsEveryColourMeshWithTheCurrentTexel) {
    Ref<GameObject> start;
    for (const auto& piece : GameObject::FindGameObjectsWithTag(BoardNames::pieceTag)) {
        if (piece->name == BoardNames::kind0Name) {
            start = piece;
        }
    }
    ASSERT_TRUE(start) << "the board opens with its start piece";
    auto attacher = start->GetComponent<PieceAttacher>();
    // 5/16 and 11/16 are exact in binary, so the comparison with == further down needs no
    // tolerance for rounding.
    const Vector2 texel(0.3125f, 0.6875f);
    PersistentController::instance->SetTexel(texel);
    std::set<int> painted;
    for (int type = 0; type <= 34; ++type) {
        const int kind = AttachRules::KindOfType(type);
        const PieceKind* info = PieceKinds::Find(kind);
        // Types without a known kind, or whose creation row takes no texel, are passed over. A
        // paintable kind that is lost this way in all its types still fails in the closing loop.
        if (!info || !AttachRules::CreationRowOf(type).texel) {
            continue;
        }
        PersistentController::instance->selectedType = type;
        // The test calls the attacher directly and sets the lock itself. The frames run after each
        // attach give it time to be released, which the last line of the test checks.
        state->inputLocked = true;
        const Mesh& mesh = *start->GetComponent<MeshCollider>()->sharedMesh();
        attacher->AttachToFace(N::topFaceName,
                               PieceFacePicker::FacePoints(mesh, 1, *start->transformPtr()),
                               Vector3::up());
        Ref<GameObject> made = attacher->lastCreatedPiece;
        ASSERT_TRUE(made) << "type " << type;
        // A kind listed without a colour part (kind 28) is painted on its own mesh, as
        // the palette texel's table of colour meshes has it.
        std::vector<Ref<Mesh>> meshes;
        Transform& own = *made->transformPtr();
        // Where the colour sits depends on the kind: on the piece's own mesh, on one named child,
        // or on several named parts below a holder child.
        if (info->colourPart == ColourPart::Own || info->colourPart == ColourPart::None) {
            meshes.push_back(made->GetComponent<MeshFilter>()->sharedMesh());
        } else if (info->colourPart == ColourPart::Child) {
            meshes.push_back(own.Find(info->colourChild)->GetComponent<MeshFilter>()->sharedMesh());
        } else {
            Ref<Transform> holder = own.Find(info->colourChild);
            ASSERT_TRUE(holder) << info->name;
            for (const char* part : info->colourParts) {
                // Empty places in the list of parts are null and are skipped, so a kind may name
                // fewer parts than the list has room for.
                if (part) {
                    meshes.push_back(holder->Find(part)->GetComponent<MeshFilter>()->sharedMesh());
                }
            }
        }
        for (const Ref<Mesh>& colour : meshes) {
            ASSERT_TRUE(colour) << info->name;
            // An empty mesh would otherwise pass unnoticed: its uv2 size of 0 would match its
            // vertex count, and the loop below would compare nothing.
            ASSERT_GT(colour->vertexCount(), 0) << info->name;
            ASSERT_EQ(colour->uv2().size(), static_cast<std::size_t>(colour->vertexCount()))
                << info->name;
            for (const Vector2& uv2 : colour->uv2()) {
                ASSERT_EQ(uv2, texel) << info->name;
            }
        }
        Frames(0.6f);
        // The new piece is removed so that the next type finds the start piece's top face free
        // again.
        Object::DestroyImmediate(made);
        painted.insert(kind);
    }
    for (const PieceKind& kind : PieceKinds::All()) {
        // Kinds listed without a colour part may be painted, but they are not required to be.
        if (kind.colourPart != ColourPart::None) {
            EXPECT_TRUE(painted.count(kind.id)) << kind.name << " is never painted by an attach";
        }
    }
    EXPECT_FALSE(state->inputLocked);
}

}  // namespace
