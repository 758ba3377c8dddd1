/*
 * Lets three kinds of walking figure loose on small boards of columns and watches what they do
 * frame by frame. The figures choose their own steps, so the tests wait in capped loops for a
 * result and check on the way that forbidden places are not entered. A second group removes the
 * piece below a figure and checks that the figure, its burst and its usage counter follow. The
 * walker component sits on a child, so position and lifetime are judged by the parent body.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "game/figures/FigureWalker.h"
#include "game/figures/FigureWalkerAnimated.h"
#include "game/figures/FigureWalkerPlaced.h"
#include "tests/game/figures/FigureBoard.h"

using namespace engine;
using blockbox::FigureWalker;
using blockbox::FigureWalkerAnimated;
using blockbox::FigureWalkerPlaced;

namespace {

// How far below the pivot each variant's walker child sits, so that its rays reach the top
// it stands on: the support probe of 0.13, 0.175 and 0.36 ends 0.01 under the top.
constexpr float kWalkerDrop = 0.38f;
constexpr float kAnimatedDrop = 0.335f;
constexpr float kPlacedDrop = 0.15f;

class WalkingFigureTest : public figuretest::FigureBoard {};

bool Near(const Vector3& a, const Vector3& b, float tolerance = 0.02f) {
    return Vector3::Distance(a, b) < tolerance;
}

}  // namespace

TEST_F(WalkingFigureTest, ClimbsAStaircaseOfTheKindItAccepts) {
    for (int step = 0; step < 4; ++step) {
        // The arguments are kind, x, z and the height of the top, so this builds stairs with tops
        // at 1, 2, 3 and 4.
        Column(9, static_cast<float>(step), 0.0f, 1.0f + static_cast<float>(step));
    }
    // A taller top of another kind beside the first stair is never entered.
    Column(1, 0.0f, 1.0f, 2.0f);
    auto figure = Figure<FigureWalker>(21, 0.0f, 0.0f, 1.0f, kWalkerDrop);
    int stairsReached = 0;
    for (int frame = 0; frame < 6000 && stairsReached < 3; ++frame) {
        Frames(1);
        // A figure may vanish in any frame, and PivotOf needs a live one, so this has to come
        // first.
        ASSERT_TRUE(figure);
        const Vector3 pivot = PivotOf(*figure);
        EXPECT_LT(pivot.z, 0.5f) << "never onto the other kind";
        // Counts a stair only when the figure is between hops and stands on the next one expected.
        // With none reached that is (1, 2.5, 0): a top at 2 plus half a unit. Going back down
        // neither adds nor removes a stair.
        if (!figure->stepBusy &&
            Near(pivot, Vector3(stairsReached + 1.0f, stairsReached + 2.5f, 0))) {
            ++stairsReached;
        }
    }
    EXPECT_EQ(stairsReached, 3) << PivotOf(*figure).x << " " << PivotOf(*figure).y << " "
                                << figure->stepState << figure->stepBusy;
    EXPECT_TRUE(Near(PivotOf(*figure), Vector3(3, 4.5f, 0))) << "half a unit above the top stair";
    EXPECT_EQ(log.Count(LogType::Exception), 0);
}

TEST_F(WalkingFigureTest, PlacedFigureKeepsToTopsAtItsOwnLevel) {
    for (int x = -1; x <= 1; ++x) {
        for (int z = -1; z <= 1; ++z) {
            if (x == 1 && z == 0) {
                Column(0, 1.0f, 0.0f, 2.0f);  // one unit higher: refused
            } else if (x == -1 && z == 0) {
                Column(3, -1.0f, 0.0f, 1.0f);  // a kind it does not walk on
            } else {
                Column(0, static_cast<float>(x), static_cast<float>(z), 1.0f);
            }
        }
    }
    auto figure = Figure<FigureWalkerPlaced>(20, 0.0f, 0.0f, 1.0f, kPlacedDrop);
    int hops = 0;
    Vector3 last = PivotOf(*figure);
    for (int frame = 0; frame < 4000; ++frame) {
        Frames(1);
        ASSERT_TRUE(figure);
        const Vector3 pivot = PivotOf(*figure);
        // Checked in each frame, hops included, so even a brief rise would fail.
        EXPECT_NEAR(pivot.y, 1.5f, 1e-3f);
        // Measured on the ground plane from the middle of each refused column. A top reaches 0.5
        // from its middle, which leaves 0.05 of slack at the edge.
        EXPECT_GT(Vector3::Distance(Vector3(pivot.x, 0, pivot.z), Vector3(1, 0, 0)), 0.45f);
        EXPECT_GT(Vector3::Distance(Vector3(pivot.x, 0, pivot.z), Vector3(-1, 0, 0)), 0.45f);
        // Tops lie one unit apart, so 0.9 tells a finished hop from small shifts in place. The
        // reference moves only when a hop is counted.
        if (!figure->stepBusy && Vector3::Distance(pivot, last) > 0.9f) {
            ++hops;
            last = pivot;
        }
    }
    EXPECT_GE(hops, 2);
}

TEST_F(WalkingFigureTest, SecondVariantRefusesATopALittleHigherOrLower) {
    Column(1, 0.0f, 0.0f, 1.0f);
    // One hundredth up on one side and one hundredth down on the other: only an equal level would
    // be entered, and there is none.
    Column(1, 1.0f, 0.0f, 1.01f);
    Column(1, -1.0f, 0.0f, 0.99f);
    auto figure = Figure<FigureWalkerAnimated>(19, 0.0f, 0.0f, 1.0f, kAnimatedDrop);
    Frames(2000);
    ASSERT_TRUE(figure);
    EXPECT_TRUE(Near(PivotOf(*figure), Vector3(0, 1.5f, 0), 1e-3f));
    // Standing still would also satisfy the check above, so the step counter has to show that the
    // walker was active.
    EXPECT_GT(figure->stepCount, 100) << "it kept trying";
}

// The support watch: the piece under a figure goes, and the figure goes with a burst
// (only on screen) and one count off its kind's usage counter.
struct VanishCase {
    const char* name;
    int counterKind;
    // Returns the common base type, because the three variants are different classes but share one
    // test body.
    std::function<Ref<Behaviour>(WalkingFigureTest&)> make;
};

TEST_F(WalkingFigureTest, VanishesWithABurstWhenItsPieceGoesAndCountsOnce) {
    const VanishCase cases[] = {
        {"first", 21,
         [](WalkingFigureTest& t) { return t.Figure<FigureWalker>(21, 0, 0, 1, kWalkerDrop); }},
        {"second", 19,
         [](WalkingFigureTest& t) {
             return t.Figure<FigureWalkerAnimated>(19, 0, 0, 1, kAnimatedDrop);
         }},
        {"placed", 20,
         [](WalkingFigureTest& t) {
             return t.Figure<FigureWalkerPlaced>(20, 0, 0, 1, kPlacedDrop);
         }},
    };
    for (const VanishCase& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<GameObject> under = Column(1, 0, 0, 1);
        Ref<Behaviour> figure = c.make(*this);
        // Holds the parent object, so the check at the end covers the whole figure and not just
        // its walker component. The reference tests false once the object is destroyed.
        Ref<GameObject> body(figure->transform()->parentPtr()->gameObjectPtr());
        // Read afresh for each case, since all cases run in the same world; only the difference
        // matters.
        const int before = Counter(c.counterKind);
        Frames(90);  // settled and standing
        ASSERT_TRUE(body);
        // Silences and empties the system, so that particles playing afterwards can only come from
        // the new burst.
        particles->Stop();
        particles->Clear();
        Destroy(under);
        Frames(3);
        EXPECT_FALSE(body);
        EXPECT_TRUE(particles->isPlaying()) << "on screen: a burst";
        EXPECT_LT(Vector3::Distance(particles->transform()->position(), Vector3(0, 1.5f, 0)), 0.5f);
        EXPECT_EQ(Counter(c.counterKind), before - 1);
    }
}

TEST_F(WalkingFigureTest, OffScreenItVanishesWithoutABurst) {
    // Moves the camera far away, so the figure is no longer in view while everything else stays
    // the same.
    camera->transform()->SetPosition(Vector3(0, 500, 0));
    Ref<GameObject> under = Column(9, 0, 0, 1);
    auto figure = Figure<FigureWalker>(21, 0, 0, 1, kWalkerDrop);
    Ref<GameObject> body(figure->transform()->parentPtr()->gameObjectPtr());
    Frames(90);
    particles->Stop();
    particles->Clear();
    Destroy(under);
    Frames(3);
    EXPECT_FALSE(body);
    EXPECT_FALSE(particles->isPlaying());
    // The counter begins at zero here, and one off gives -1: it is not held at zero.
    EXPECT_EQ(Counter(21), -1);
}

TEST_F(WalkingFigureTest, NothingUnderItOneSecondAfterItWasMadeAndItVanishes) {
    auto figure = Figure<FigureWalker>(21, 0, 0, 1, kWalkerDrop);
    Ref<GameObject> body(figure->transform()->parentPtr()->gameObjectPtr());
    // No column was placed at all. Fifty frames stay within the first second, and the twenty after
    // them go past it.
    Frames(50);
    EXPECT_TRUE(body) << "still settling";
    Frames(20);
    EXPECT_FALSE(body);
}

// A piece taken away while a figure hops onto it: the hop ends where the figure is and the
// figure vanishes there, without reading the gone piece.
TEST_F(WalkingFigureTest, APieceTakenAwayDuringAHopEndsItWhereTheFigureIs) {
    Column(9, 0, 0, 1);
    Ref<GameObject> next = Column(9, 1, 0, 1);
    auto editor = AddEditorState();
    // Both flags are set by hand to show that a figure vanishing in the middle of a hop clears
    // them.
    editor->pieceSelected = true;
    editor->inputLocked = true;
    auto figure = Figure<FigureWalker>(21, 0, 0, 1, kWalkerDrop);
    Ref<GameObject> body(figure->transform()->parentPtr()->gameObjectPtr());
    float x = 0.0f;
    // Stops as soon as the pivot is 0.3 on its way to the column at x = 1. The two assertions
    // after the loop make sure it was caught between the tops.
    for (int frame = 0; frame < 3000 && x < 0.3f; ++frame) {
        Frames(1);
        x = PivotOf(*figure).x;
    }
    ASSERT_GT(x, 0.3f) << "the hop began";
    ASSERT_LT(x, 0.9f);
    particles->Stop();
    Destroy(next);
    Frames(3);
    EXPECT_FALSE(body);
    // Neither the start at 0 nor the goal at 1 is within 0.05 of this x, so a burst at either end
    // would fail.
    EXPECT_NEAR(particles->transform()->position().x, x, 0.05f) << "the burst where it was";
    EXPECT_FALSE(editor->pieceSelected);
    EXPECT_FALSE(editor->inputLocked);
    // Looks only at exceptions that mention a walker; others do not fail this test.
    for (const std::string& line : log.Lines(LogType::Exception)) {
        EXPECT_EQ(line.find("Walker"), std::string::npos) << line;
    }
}

TEST_F(WalkingFigureTest, PlacementRecordRestartsTheWalkBetweenItsEnds) {
    Column(0, 0, 0, 1);
    Column(0, 1, 0, 2);
    auto figure = Figure<FigureWalkerPlaced>(20, 0, 0, 1, kPlacedDrop);
    const Vector3 low(0, 1, 0), high(1, 2, 0);
    // Stored higher end first, as a capture of a figure on a ramp walk gives it.
    figure->Setup(true, high, low);
    // Waits for the record to be used up, with a cap so that a walk that never ends fails below
    // and does not hang.
    for (int frame = 0; frame < 600 && figure->placementPending; ++frame) {
        Frames(1);
    }
    ASSERT_TRUE(figure);
    EXPECT_FALSE(figure->placementPending);
    EXPECT_TRUE(figure->GetPlacementFlag());
    // The ends read back in the order they were given, although the walk itself went from low to
    // high.
    EXPECT_EQ(figure->GetRampTop(), high);
    EXPECT_EQ(figure->GetRampBottom(), low);
    EXPECT_TRUE(Near(PivotOf(*figure), high + Vector3(0, 0.5f, 0), 0.03f))
        << "from the nearer end to the other";
}
