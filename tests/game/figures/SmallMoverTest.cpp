/*
 * Checks two movers by stepping the clock and comparing positions: one glides between two points
 * in routines, the other wanders towards goals it picks itself. Expected values follow from speed
 * times step, so a changed step length changes them too.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/figures/PointMover.h"
#include "game/figures/WanderingFigure.h"

using namespace engine;
using namespace blockbox;

namespace {

class SmallMoverTest : public ::testing::Test {
protected:
    void SetUp() override { Player::ResetWorld(); }
    void TearDown() override { Player::ResetWorld(); }
};

}  // namespace

TEST_F(SmallMoverTest, TwoCallsGlideAtTwiceTheSpeedAndEndTogether) {
    auto mover = GameObject::Create("Lift")->AddComponent<PointMover>();
    mover->MoveToSecond();
    mover->MoveToSecond();
    Player::Step(0.1f);
    // Two routines of 12 units a second, each frame; the first step ran at once with a
    // zero delta.
    EXPECT_NEAR(mover->transform()->position().y, -2.4f, 1e-4f);
    // After 2.4 units only 0.4 remain, less than the 2.4 of one frame, so both routines must stop
    // on the point without passing it.
    Player::Run(2, 0.1f);
    EXPECT_EQ(mover->transform()->position(), Vector3(0, -2.8f, 0));
    mover->MoveToFirst();
    // One routine covers 1.2 units a frame, so 2.8 units take three moving frames and five leave
    // some slack.
    Player::Run(5, 0.1f);
    EXPECT_EQ(mover->transform()->position(), Vector3::zero());
}

TEST_F(SmallMoverTest, AWandererTurnsToANewGoalAfterTwentyClockUnits) {
    auto holder = GameObject::Create("Holder");
    auto marker = GameObject::Create("Marker");
    marker->transformPtr()->SetParent(holder->transform(), false);
    auto figureObject = GameObject::Create("Figure");
    figureObject->transformPtr()->SetParent(holder->transform(), false);
    auto figure = figureObject->AddComponent<WanderingFigure>();
    Player::Step(0.02f);  // Start picks the first goal
    const Vector3 firstGoal = figure->targetPoint;
    // The clock runs at two units a second: 499 steps of 0.02 bring it to about 19.96, just short
    // of twenty, and the three steps below carry it over.
    Player::Run(499, 0.02f);
    EXPECT_EQ(figure->targetPoint, firstGoal);
    EXPECT_GT(figure->clock, 19.9f);
    Player::Run(3, 0.02f);
    EXPECT_LT(figure->clock, 1.0f) << "a new run began";
}
