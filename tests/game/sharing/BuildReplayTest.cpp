// The build replay's timing and flags: reveal steps, the first reveal 0.3 s after the start,
// the board's turn, RevealAll, an empty board, and the gate-free recording start.
#include <chrono>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "game/board/BoardNames.h"
#include "game/figures/FigureWalkerPlaced.h"
#include "game/sharing/BuildReplay.h"
#include "game/sharing/ReplayRecorder.h"
#include "game/sharing/SharingNames.h"
#include "tests/game/sharing/SharingFixture.h"

namespace {

using blockbox::BoardNames;
using blockbox::BuildReplay;
using blockbox::ReplayRecorder;
using blockbox::SharingNames;
using engine::GameObject;
using engine::Ref;

// Counts the replay's calls that put it back on the board.
class CountingWalker : public blockbox::FigureWalkerPlaced {
public:
    // Replaces the base class's placing with a counter, so the test sees the call without needing
    // the conditions of a real placement.
    void PlaceOnBoard() override { ++placed; }
    int placed = 0;
};

struct StepCase {
    int pieces;
    float step;
};

// The cap and the division meet at 25 pieces, where 5 / 25 is exactly 0.2 s. Fewer pieces stay at
// 0.2 s, so a single piece does not take the full five seconds; 100 pieces get 0.05 s each.
TEST(RevealStepTest, FiveSecondsOverThePiecesAtMostAFifthEach) {
    // 10 pieces: min(5 / 10, 0.2) = 0.2 s; 40 pieces: 0.125 s.
    const std::vector<StepCase> cases = {
        {1, 0.2f}, {10, 0.2f}, {25, 0.2f}, {40, 0.125f}, {100, 0.05f}};
    for (const StepCase& c : cases) {
        EXPECT_FLOAT_EQ(BuildReplay::RevealStepFor(5.0f, c.pieces), c.step) << c.pieces;
    }
}

// Builds a tagged board and a tagged replay button. The pieces are added by each test, because the
// reveal step and the empty-board case depend on their number.
class BuildReplayTest : public sharingtest::SharingTest {
protected:
    void SetUp() override {
        SharingTest::SetUp();
        pivot = GameObject::Create("Board");
        pivot->tag = SharingNames::pivotTag;
        Ref<GameObject> button = GameObject::Create("ReplayButton");
        button->tag = SharingNames::replayTag;
        replay = button->AddComponent<BuildReplay>();
    }
    // Pieces carry the piece tag and hang under the board. The vector keeps a handle to each one,
    // so hidden pieces can still be counted.
    void AddPieces(int count) {
        for (int i = 0; i < count; ++i) {
            Ref<GameObject> piece = GameObject::Create(BoardNames::kind1Name);
            piece->tag = BoardNames::pieceTag;
            piece->transform()->SetParent(pivot->transform());
            pieces.push_back(piece);
        }
    }
    // Adds each piece's own active flag as 0 or 1; the state of the board above it plays no part.
    int Shown() const {
        int count = 0;
        for (const auto& piece : pieces) {
            count += piece->activeSelf();
        }
        return count;
    }

    Ref<GameObject> pivot;
    Ref<BuildReplay> replay;
    std::vector<Ref<GameObject>> pieces;
};

TEST_F(BuildReplayTest, PiecesComeBackOneByOneAfterAFirstWait) {
    AddPieces(10);
    Frame();
    // The test sets the flag itself because it enters at Begin and not through Play.
    replay->replaying = true;
    replay->Begin();
    EXPECT_EQ(Shown(), 0);
    // 0.28 s and then 0.04 s more bracket the 0.3 s wait: nothing shows at 0.28 s, and one piece
    // shows at 0.32 s.
    Seconds(0.28f);
    EXPECT_EQ(Shown(), 0) << "the first piece waits 0.3 s";
    Seconds(0.04f);
    EXPECT_EQ(Shown(), 1);
    // Ten pieces give a step of 0.2 s. The checks fall at 0.52 s, 0.72 s and so on, about 0.02 s
    // after each reveal is due, which leaves room for frame rounding.
    for (int shown = 2; shown <= 10; ++shown) {
        Seconds(0.2f);
        EXPECT_EQ(Shown(), shown);
    }
    Frame(2);
    EXPECT_FALSE(replay->replaying);
    EXPECT_FALSE(replay->finished);
    EXPECT_FLOAT_EQ(replay->turnSpeed, 20.0f) << "halved at the end, doubled back on close";
}

TEST_F(BuildReplayTest, AFigureGoesBackOnTheBoardWithItsPiece) {
    AddPieces(1);
    // The walker sits on a child of the piece, found under the name a placed figure's child
    // carries, and not on the piece itself.
    Ref<GameObject> child = GameObject::Create(BoardNames::placedFigureChildName);
    child->transform()->SetParent(pieces[0]->transform());
    auto walker = child->AddComponent<CountingWalker>();
    Frame();
    replay->replaying = true;
    replay->Begin();
    // Begin hides the piece without placing the figure. The single call comes with the reveal,
    // just after 0.3 s.
    EXPECT_EQ(walker->placed, 0);
    Seconds(0.35f);
    EXPECT_EQ(walker->placed, 1);
}

TEST_F(BuildReplayTest, ATurnedBoardStartsFromItsQuaternionsY) {
    AddPieces(3);
    pivot->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
    Frame();
    // Read before Begin, which turns the board at once. This is the quaternion's y component,
    // sin(45°) for a turn of 90 degrees, and not the angle in degrees; boardAngle starts from that
    // same small number.
    float y = pivot->transform()->rotation().y;  // about 0.707
    replay->replaying = true;
    replay->Begin();
    // The first turn step runs at once: 2 degrees a frame with the defaults.
    EXPECT_NEAR(std::fabs(replay->boardAngle - y), 2.0f, 1e-4f);
    EXPECT_NEAR(y, 0.7071f, 1e-3f);
}

TEST_F(BuildReplayTest, RevealAllShowsEveryPieceAndTheNextRevealEnds) {
    AddPieces(10);
    Frame();
    replay->replaying = true;
    replay->Begin();
    // At 0.35 s only the first of the ten pieces has been revealed, so RevealAll still has nine to
    // show.
    Seconds(0.35f);
    replay->RevealAll();
    EXPECT_EQ(Shown(), 10);
    // The next reveal is due at about 0.5 s. Waiting until 0.6 s passes it, and with no hidden
    // piece left that reveal ends the replay.
    Seconds(0.25f);
    EXPECT_FALSE(replay->replaying);
}

TEST_F(BuildReplayTest, AnEmptyBoardEndsAtOnceAndStopsTheRecording) {
    Ref<ReplayRecorder> recorder =
        GameObject::Create(SharingNames::recorderObjectName)->AddComponent<ReplayRecorder>();
    Frame();
    recorder->StartRecording();
    // Makes the later check meaningful: recording is known to be on before the replay ends and
    // turns it off.
    ASSERT_TRUE(recorder->recording);
    replay->Play();
    Frame(3);
    EXPECT_FALSE(replay->replaying);
    EXPECT_FALSE(recorder->recording);
    // The encoder gives up on its own thread; a busy machine may take a while.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Frames keep running while the encoder works, and the time limit turns a warning that never
    // comes into a failed assertion below instead of an endless loop.
    while (!log.Contains(engine::LogType::Warning, "the video could not be made") &&
           std::chrono::steady_clock::now() < giveUp) {
        Frame();
        engine::KitsSystem::WaitIdle(0.01);
    }
    ASSERT_TRUE(log.Contains(engine::LogType::Warning, "the video could not be made"));
    EXPECT_TRUE(recorder->lastVideoPath.empty()) << "no frames, so no video";
    EXPECT_TRUE(sharingtest::FilesUnder(data.path() / "Recordings").empty());
}

TEST_F(BuildReplayTest, NoRecordingStartsWhileAReplayRuns) {
    AddPieces(2);
    Ref<ReplayRecorder> recorder =
        GameObject::Create(SharingNames::recorderObjectName)->AddComponent<ReplayRecorder>();
    Frame();
    replay->replaying = true;
    replay->Begin();
    // Even the start that passes by the gate must refuse while the replay runs; otherwise the
    // recording would begin in the middle of it.
    recorder->StartWithoutGate();
    EXPECT_FALSE(recorder->recording);
}

TEST_F(BuildReplayTest, AFailedExportShowsNoNotice) {
    Ref<ReplayRecorder> recorder =
        GameObject::Create(SharingNames::recorderObjectName)->AddComponent<ReplayRecorder>();
    recorder->exportNotice = GameObject::Create("Notice");
    // Hidden by hand first, so that a notice seen after OnExported can only come from that call.
    recorder->exportNotice->SetActive(false);
    recorder->OnExported(false);
    EXPECT_FALSE(recorder->exportNotice->activeSelf());
    recorder->OnExported(true);
    EXPECT_TRUE(recorder->exportNotice->activeSelf());
}

}  // namespace
