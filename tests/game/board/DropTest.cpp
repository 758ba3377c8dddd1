// Taking a piece off the board: the last building piece stays, extras always go, the
// counters fall with the piece, the drop effect plays only on screen, a drop never leaves
// a piece stuck "dropping", and the board's return home.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "game/board/BoardObjectNames.h"
#include "game/board/BuildPiece.h"
#include "tests/game/board/BoardTestScene.h"

namespace {

using namespace engine;
using blockbox::BuildPiece;
using boardtest::BoardScene;
using N = blockbox::BoardObjectNames;

class DropTest : public ::testing::Test {
protected:
    // Selects the piece as the face picker would and drops it through StartDrop.
    static void Drop(BoardScene& scene, const Ref<GameObject>& piece) {
        scene.state->selectedPiece = piece;
        scene.state->selectedBuildPiece = piece->GetComponent<BuildPiece>();
        scene.state->pieceSelected = true;
        piece->GetComponent<BuildPiece>()->StartDrop();
    }
    static bool Alive(const Ref<GameObject>& piece) { return static_cast<bool>(piece); }

    BoardScene scene;
};

TEST_F(DropTest, TheLastBuildingPieceStays) {
    Ref<GameObject> a = scene.Place(0, {0, 0.5f, 0});
    Ref<GameObject> b = scene.Place(3, {1, 0.5f, 0});
    scene.pieceCounts->countA = 2;
    scene.usageStats->pieceCounts[0] = 1;
    scene.usageStats->pieceCounts[4] = 1;
    BoardScene::Frame();

    scene.state->inputLocked = true;
    Drop(scene, b);
    EXPECT_FALSE(scene.state->inputLocked) << "a drop unlocks input";
    BoardScene::RunFor(0.1f);
    EXPECT_TRUE(Alive(b)) << "not before 0.2 s";
    EXPECT_EQ(BoardScene::MarkerCount(), 6);
    BoardScene::RunFor(0.2f);
    EXPECT_FALSE(Alive(b));
    EXPECT_EQ(scene.pieceCounts->countA, 1);
    EXPECT_EQ(scene.usageStats->pieceCounts[4], 0);
    EXPECT_FALSE(scene.state->pieceSelected);

    // A drop started with no attach pending ends its drop and takes its markers away.
    Drop(scene, a);
    BoardScene::RunFor(0.5f);
    EXPECT_TRUE(Alive(a));
    EXPECT_EQ(scene.pieceCounts->countA, 1);
    EXPECT_FALSE(a->GetComponent<BuildPiece>()->isDropping);
    EXPECT_EQ(BoardScene::MarkerCount(), 0);
    EXPECT_FALSE(scene.state->pieceSelected);
    // So the piece can be dropped (refused) and touched again.
    Drop(scene, a);
    BoardScene::RunFor(0.5f);
    EXPECT_FALSE(a->GetComponent<BuildPiece>()->isDropping);
}

TEST_F(DropTest, ExtrasDoNotCountAsBuildingPieces) {
    Ref<GameObject> block = scene.Place(0, {0, 0.5f, 0});
    Ref<GameObject> walker = scene.Place(20, {1, 0.5f, 0});
    scene.usageStats->pieceCounts[20] = 1;
    BoardScene::Frame();

    Drop(scene, block);
    BoardScene::RunFor(0.5f);
    EXPECT_TRUE(Alive(block));
    EXPECT_FALSE(block->GetComponent<BuildPiece>()->isDropping);
    EXPECT_EQ(BoardScene::MarkerCount(), 0);

    // No attach raised a count for the walker, so its drop leaves countA at zero.
    scene.pieceCounts->countA = 0;
    Drop(scene, walker);
    BoardScene::RunFor(0.5f);
    EXPECT_FALSE(Alive(walker));
    EXPECT_EQ(scene.usageStats->pieceCounts[20], 0);
    EXPECT_EQ(scene.pieceCounts->countA, 0);
    EXPECT_TRUE(Alive(block));
}

struct CounterCase {
    int kind;
    int usageCounter;  // -1: none
    bool inCountB;
};

TEST_F(DropTest, ADropLowersExactlyTheCountersOfItsKind) {
    const CounterCase cases[] = {
        {31, 20, false}, {30, 18, false}, {33, -1, false},
        {7, 6, true},    {26, 24, true},  {28, 1, false},
    };
    scene.Place(0, {0, 0.5f, 0});
    scene.Place(3, {2, 0.5f, 0});
    for (const CounterCase& c : cases) {
        Ref<GameObject> piece = scene.Place(c.kind, {1, 0.5f, 0});
        BoardScene::Frame();
        const auto usage = scene.usageStats->pieceCounts;
        const int countA = scene.pieceCounts->countA;
        const int countB = scene.pieceCounts->countB;
        const int kind33 = scene.kindCounts->kind33;
        const int kind7 = scene.kindCounts->kind7;
        Drop(scene, piece);
        BoardScene::RunFor(0.5f);
        EXPECT_FALSE(Alive(piece)) << "kind " << c.kind;
        for (int i = 0; i < 28; ++i) {
            const auto at = static_cast<std::size_t>(i);
            EXPECT_EQ(scene.usageStats->pieceCounts[at], usage[at] - (i == c.usageCounter ? 1 : 0))
                << "kind " << c.kind << " counter " << i;
        }
        // A drop never takes a count below zero.
        EXPECT_EQ(scene.pieceCounts->countB, std::max(0, countB - (c.inCountB ? 1 : 0)))
            << "kind " << c.kind;
        EXPECT_EQ(scene.pieceCounts->countA, std::max(0, countA - (c.inCountB ? 0 : 1)))
            << "kind " << c.kind;
        EXPECT_EQ(scene.kindCounts->kind33, kind33 - (c.kind == 33 ? 1 : 0)) << "kind " << c.kind;
        EXPECT_EQ(scene.kindCounts->kind7, kind7 - (c.kind == 7 ? 1 : 0)) << "kind " << c.kind;
        // Put the counters back as a live board would have them.
        scene.usageStats->pieceCounts = usage;
        scene.kindCounts->kind33 = kind33;
    }
}

TEST_F(DropTest, TheDropEffectPlaysOnlyOnScreen) {
    Ref<GameObject> effect = GameObject::Create("DropEffect");
    effect->tag = N::dropEffectTag;
    auto particles = effect->AddComponent<ParticleSystem>();
    // The board camera is the main camera.
    Ref<Camera> camera = scene.camera;
    Ref<GameObject> cameraObject = camera->gameObject();
    camera->orthographic = true;
    camera->orthographicSize = 5.0f;
    camera->SetAspect(1.0f);
    cameraObject->transformPtr()->SetPosition({0, 0, -10});
    Ref<GameObject> piece = scene.Place(0, {0, 0.5f, 0});
    BoardScene::Frame();
    auto paint = piece->GetComponent<BuildPiece>();

    // Viewport x = 1.0 is still on screen; 1.01 is not.
    piece->transformPtr()->SetPosition({5.0f, 0, 0});
    paint->PlayDropEffect();
    EXPECT_TRUE(particles->isPlaying());
    EXPECT_EQ(effect->transformPtr()->position(), Vector3(5.0f, 0, 0));
    // Cleared, so only a new play can make it play again.
    particles->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    piece->transformPtr()->SetPosition({5.1f, 0, 0});
    paint->PlayDropEffect();
    EXPECT_FALSE(particles->isPlaying());
}

TEST_F(DropTest, TheBoardReturnsHome) {
    Ref<GameObject> piece = scene.Place(0, {0, 0.5f, 0});
    BoardScene::Frame();
    auto paint = piece->GetComponent<BuildPiece>();
    scene.board->transformPtr()->SetPosition({0.03f, -0.5f, 0});
    paint->StartReturnHome();
    EXPECT_EQ(scene.board->transformPtr()->position(), Vector3(0, -0.5f, 0)) << "snaps at once";

    scene.board->transformPtr()->SetPosition({4, -0.5f, 0});
    paint->StartReturnHome();
    BoardScene::Frame();
    EXPECT_GT(scene.board->transformPtr()->position().x, 0.05f);
    paint->StopReturnHome();
    const Vector3 stopped = scene.board->transformPtr()->position();
    BoardScene::RunFor(0.2f);
    EXPECT_EQ(scene.board->transformPtr()->position(), stopped);
    paint->StartReturnHome();
    BoardScene::RunFor(1.0f);
    EXPECT_EQ(scene.board->transformPtr()->position(), Vector3(0, -0.5f, 0));
}

}  // namespace
