/*
 * Runs a collector figure on small rows of blocks and checks how it picks, reaches and gives up a
 * target. The tests place the blocks, lamp and figure through the shared board fixture, step the
 * world at 60 frames a second and read the collector's `target` and `hasTarget` between frames.
 * The usage counter and the editor's selection show the effects of a piece being taken.
 */
#include <gtest/gtest.h>

#include "game/figures/FigureWalkerCollector.h"
#include "game/foundation/SoundManager.h"
#include "tests/game/figures/FigureBoard.h"

using namespace engine;
using blockbox::FigureWalkerCollector;

namespace {

// The collector's walker child sits so that its 0.29 support probe ends under its top.
constexpr float kCollectorDrop = 0.22f;

class CollectorTest : public figuretest::FigureBoard {
protected:
    // A row of blocks along x at top 1, a collector on the first, a lamp (kind 19) on the
    // last.
    void Row(int length) {
        for (int x = 0; x < length; ++x) {
            Column(0, static_cast<float>(x), 0.0f, 1.0f);
        }
    }
    Ref<GameObject> Lamp(float x, float top = 1.0f) {
        auto lamp = GameObject::Create(blockbox::PieceKinds::NameOf(19));
        lamp->tag = blockbox::BoardNames::pieceTag;
        lamp->transformPtr()->SetParent(board->transform(), false);
        lamp->transformPtr()->SetLocalPosition({x, top + 0.5f, 0.0f});
        lamp->AddComponent<BoxCollider>()->SetSize({0.6f, 1.0f, 0.6f});
        return lamp;
    }
};

}  // namespace

TEST_F(CollectorTest, FindsAPieceAtItsLevelStepsTowardItAndTakesIt) {
    Row(4);
    Ref<GameObject> lamp = Lamp(3.0f);
    // The pivot is at 1.5, so a drop of 0.22 puts the walker at 1.28, and a probe of 0.29 ends at
    // 0.99, just 0.01 under the block's top.
    auto collector = Figure<FigureWalkerCollector>(22, 0, 0, 1, kCollectorDrop);
    auto editor = AddEditorState();
    editor->pieceSelected = true;
    const int before = Counter(19);
    bool hunted = false;
    // The loop ends when the lamp's reference turns empty or after 20 seconds. The target is
    // sampled in each frame because it can no longer be compared once the lamp is gone.
    for (int frame = 0; frame < 1200 && lamp; ++frame) {
        Frames(1);
        ASSERT_TRUE(collector);
        hunted = hunted || (collector->hasTarget && collector->target == lamp);
    }
    EXPECT_TRUE(hunted) << "the lamp became its target";
    EXPECT_FALSE(lamp) << "taken";
    EXPECT_EQ(Counter(19), before - 1);
    EXPECT_FALSE(editor->pieceSelected);
    const Vector3 pivot = PivotOf(*collector);
    EXPECT_GT(pivot.x, 1.5f) << "it walked to it";
    EXPECT_NEAR(pivot.y, 1.5f, 1e-3f);
}

TEST_F(CollectorTest, IgnoresAPieceOffItsLevel) {
    Row(3);
    // The last column is one unit higher than the row, so the lamp's centre is at 2.5 while the
    // collector's pivot is at 1.5.
    Column(0, 3.0f, 0.0f, 2.0f);
    Ref<GameObject> lamp = Lamp(3.0f, 2.0f);
    auto collector = Figure<FigureWalkerCollector>(22, 0, 0, 1, kCollectorDrop);
    Frames(600);
    ASSERT_TRUE(collector);
    EXPECT_FALSE(collector->hasTarget);
    EXPECT_TRUE(lamp);
}

TEST_F(CollectorTest, TheIdleTimerDropsATargetAfterFiveSeconds) {
    Row(1);
    auto collector = Figure<FigureWalkerCollector>(22, 0, 0, 1, kCollectorDrop);
    Frames(1);
    Ref<GameObject> still = Column(3, 5.0f, 5.0f, 1.0f);
    collector->target = still;
    collector->hasTarget = true;
    // The timer starts from now: 240 frames are 4 s and the target stays, 70 more make about 5.17
    // s and it is gone.
    collector->huntLastReset = Time::time();
    Frames(60 * 4);
    EXPECT_TRUE(collector->hasTarget);
    Frames(60 * 1 + 10);
    EXPECT_FALSE(collector->hasTarget) << "dropped though it still exists";
    EXPECT_TRUE(still);
}
