// Usage statistics: one instance across scene loads, visit counters cleared once per editor
// visit after the menu, the smoothed frame rate, colour names and the counter tables.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "game/foundation/FoundationNames.h"
#include "game/foundation/UsageStats.h"
#include "tests/support/TestSupport.h"

namespace {

using blockbox::FoundationNames;
using blockbox::UsageStats;
using engine::GameObject;
using engine::Player;
using engine::Ref;
using engine::SceneManager;

// Holders() counts by this tag, so a copy that outlived its scene shows up as a count above 1.
constexpr const char* kStatsTag = "StatsHolder";

// Every scene carries its own copy, as scenes built in the editor would.
void BuildSceneWithStats() {
    Ref<GameObject> holder = GameObject::Create("Stats");
    holder->tag = kStatsTag;
    holder->AddComponent<UsageStats>();
}

// The four registered scenes share one builder and differ only in name, so any difference a test
// sees between them comes from how UsageStats treats the scene name.
class UsageStatsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // World and registry are both emptied before registering, so neither objects nor scene
        // names of an earlier test take part.
        Player::ResetWorld();
        SceneManager::ClearRegistry();
        for (const char* scene : {"Splash", FoundationNames::menuSceneName,
                                  FoundationNames::editorSceneName, "Gallery"}) {
            SceneManager::RegisterScene(scene, BuildSceneWithStats);
        }
        // The first scene is loaded at once and given one frame, so each test begins with an
        // instance that has already been through its first frame. The frame rate test has to undo
        // this.
        ASSERT_TRUE(SceneManager::LoadSceneNow("Splash"));
        Frame();
    }
    void TearDown() override {
        Player::ResetWorld();
        SceneManager::ClearRegistry();
    }
    static void Frame() { Player::Step(1.0f / 60.0f); }
    // Tests change scene through here rather than through LoadScene alone: after a single frame
    // the new scene's copy would still exist, and Holders() would give 2.
    static void Load(const char* scene) {
        SceneManager::LoadScene(scene);
        Frame();  // the load lands at the end of this frame
        Frame();  // the new scene's copy goes at the end of this one; Update runs here
    }
    static std::size_t Holders() { return GameObject::FindGameObjectsWithTag(kStatsTag).size(); }

    // As a member it is built before SetUp runs, so the first load is captured too.
    testsupport::LogCapture log;
};

TEST_F(UsageStatsTest, TheFirstInstanceSurvivesLoadsAndLaterCopiesGoWithTheirObjects) {
    // The reference is taken before any load and compared with the static instance after each one,
    // which would show a later copy taking its place.
    Ref<UsageStats> first = UsageStats::instance;
    ASSERT_TRUE(first);
    // A value in the table shows that the data survives as well as the object.
    first->pieceCounts[8] = 5;
    // The editor comes twice, so the piece count has to live through the first visit, which clears
    // the other counters, and through a return by way of Gallery.
    for (const char* scene : {FoundationNames::menuSceneName, FoundationNames::editorSceneName,
                              "Gallery", FoundationNames::editorSceneName}) {
        Load(scene);
        EXPECT_EQ(SceneManager::GetActiveScene().name, scene);
        EXPECT_EQ(UsageStats::instance, first) << scene;
        EXPECT_TRUE(first->gameObjectPtr()->dontDestroyOnLoad());
        EXPECT_EQ(Holders(), 1u) << "the scene's copy destroyed its object in " << scene;
    }
    // Piece counts are not visit counters.
    EXPECT_EQ(first->pieceCounts[8], 5);
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0);
}

TEST_F(UsageStatsTest, VisitCountersClearOnTheFirstEditorVisitAndAfterEachMenuVisit) {
    // A plain reference is enough here, because the instance outlives every load below.
    UsageStats& stats = *UsageStats::instance;
    // Sets one cell in each of the three visit tables and one in the piece table, which the editor
    // must leave alone.
    auto mark = [&] {
        stats.typeCounts[3] = 1;
        stats.buttonCounts[5] = 2;
        stats.colourCounts[23] = 3;
        stats.pieceCounts[0] = 4;
    };
    // True only when all three marked cells are zero. EXPECT_FALSE(cleared()) therefore passes as
    // soon as one mark is left, while EXPECT_TRUE needs all of them gone.
    auto cleared = [&] {
        return stats.typeCounts[3] == 0 && stats.buttonCounts[5] == 0 &&
               stats.colourCounts[23] == 0;
    };

    mark();
    Load("Gallery");
    EXPECT_FALSE(cleared()) << "only the editor clears";
    Load(FoundationNames::editorSceneName);
    EXPECT_TRUE(cleared()) << "first editor visit";
    EXPECT_EQ(stats.pieceCounts[0], 4);

    // The first visit has used up the reset, and Gallery does not renew it, so these marks survive
    // a second entry to the editor.
    mark();
    Load("Gallery");
    Load(FoundationNames::editorSceneName);
    EXPECT_FALSE(cleared()) << "back from a scene other than the menu";

    // The menu only arms the next reset by dropping visitReset; the numbers stay readable until
    // the editor loads, which clears them and raises the flag again.
    Load(FoundationNames::menuSceneName);
    EXPECT_FALSE(stats.visitReset);
    EXPECT_FALSE(cleared());
    Load(FoundationNames::editorSceneName);
    EXPECT_TRUE(cleared()) << "back from the menu";
    EXPECT_TRUE(stats.visitReset);
}

TEST_F(UsageStatsTest, TheFrameRateIsSmoothedFromZero) {
    // A fresh instance: its first frame of 1/60 s gives a smoothed 1/600 s.
    Player::ResetWorld();
    // SetUp has already run a frame on its own instance, so the world is rebuilt to catch the
    // value after exactly one frame. The rate is the inverse of the smoothed time: 1 / (1/600) =
    // 600.
    ASSERT_TRUE(SceneManager::LoadSceneNow("Splash"));
    Frame();
    UsageStats& stats = *UsageStats::instance;
    EXPECT_FLOAT_EQ(stats.smoothedFrameTime, 1.0f / 600.0f);
    EXPECT_NEAR(stats.fps, 600.0f, 0.01f);
    // The first frame closed a tenth of the gap to 1/60 s. At that pace 0.9 of the gap is left
    // after each frame, and 0.9 to the power 200 is below one in a billion, so the rate has
    // settled at 60.
    for (int i = 0; i < 200; ++i) {
        Frame();
    }
    EXPECT_NEAR(stats.fps, 60.0f, 0.1f);
}

TEST_F(UsageStatsTest, CountColourCountsOnlyTheTwentyFourNames) {
    UsageStats& stats = *UsageStats::instance;
    // A name is a digit from 1 to 8 and a letter from A to C, and the index is (digit - 1) + 8 *
    // letter, with A as 0: 1A gives 0, 3B gives 2 + 8 = 10, 8C gives 7 + 16 = 23.
    stats.CountColour("1A");
    stats.CountColour("3B");
    stats.CountColour("3B");
    stats.CountColour("8C");
    // Near misses: digits just outside 1 to 8, a small letter, a third character, the two
    // characters swapped and a letter past C.
    for (const char* other : {"9A", "0A", "1a", "1AB", "", "A1", "1D"}) {
        stats.CountColour(other);
    }
    // The sum over the whole table would reveal a refused name that had been counted in some other
    // cell.
    int total = 0;
    for (int count : stats.colourCounts) {
        total += count;
    }
    EXPECT_EQ(total, 4);
    EXPECT_EQ(stats.colourCounts[0], 1);
    EXPECT_EQ(stats.colourCounts[8 + 2], 2);
    EXPECT_EQ(stats.colourCounts[23], 1);
    // ColourName and ColourCounterOf must undo each other for every index, and the set shows that
    // no two indices share a name.
    std::set<std::string> names;
    for (int i = 0; i < UsageStats::kColourCounters; ++i) {
        names.insert(UsageStats::ColourName(i));
        EXPECT_EQ(UsageStats::ColourCounterOf(UsageStats::ColourName(i)), i);
    }
    EXPECT_EQ(names.size(), 24u);
}

TEST(UsageStatsTables, PieceAndTypeCountersMapOneToOne) {
    std::set<int> kinds, typeCounters;
    // Goes from counter to kind and back. 28 distinct kinds returning to their own counters means
    // that no two piece counters stand for the same kind.
    for (int counter = 0; counter < UsageStats::kPieceCounters; ++counter) {
        int kind = UsageStats::KindOfPieceCounter(counter);
        kinds.insert(kind);
        EXPECT_EQ(UsageStats::PieceCounterOfKind(kind), counter);
    }
    EXPECT_EQ(kinds.size(), 28u);
    EXPECT_EQ(UsageStats::PieceCounterOfKind(9), 8);
    EXPECT_EQ(UsageStats::PieceCounterOfKind(100), 22);
    // These kinds have no counter of their own and give -1, which a caller must not use as an
    // index.
    for (int kind : {4, 5, 29, 30, 31, 32, 33, 34}) {
        EXPECT_EQ(UsageStats::PieceCounterOfKind(kind), -1) << kind;
    }
    // A drop or an attach counts the extras in shared counters.
    EXPECT_EQ(UsageStats::PieceCounterOfBoardChange(30), 18);
    // The board change lookup differs from PieceCounterOfKind just for the extras: 31, 32 and 34
    // share counter 20 here but give -1 there, while an ordinary kind such as 9 gives 8 in both.
    for (int kind : {31, 32, 34}) {
        EXPECT_EQ(UsageStats::PieceCounterOfBoardChange(kind), 20) << kind;
    }
    EXPECT_EQ(UsageStats::PieceCounterOfBoardChange(33), -1);
    EXPECT_EQ(UsageStats::PieceCounterOfBoardChange(9), 8);

    // 28 buttons fill exactly the 28 values 0 to 27, so no two buttons share a type counter.
    for (int button = 1; button <= 28; ++button) {
        typeCounters.insert(UsageStats::TypeCounterOfButton(button));
    }
    EXPECT_EQ(typeCounters,
              (std::set<int>{0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                             14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27}));
    // The mapping is not the button number minus one: button 2 gives 2 and button 28 gives 1. The
    // numbers just outside the range, 0 and 29, give -1.
    EXPECT_EQ(UsageStats::TypeCounterOfButton(2), 2);
    EXPECT_EQ(UsageStats::TypeCounterOfButton(28), 1);
    EXPECT_EQ(UsageStats::TypeCounterOfButton(0), -1);
    EXPECT_EQ(UsageStats::TypeCounterOfButton(29), -1);
}

TEST_F(UsageStatsTest, ResetPieceCountersClearsOnlyPieceCounts) {
    UsageStats& stats = *UsageStats::instance;
    // Every cell starts at 3, so a cell that the reset skipped would stand out; typeCounts[0]
    // watches for a reset that reaches too far.
    stats.pieceCounts.fill(3);
    stats.typeCounts[0] = 1;
    // Deleting pieces that were never counted may go below zero.
    stats.pieceCounts[UsageStats::PieceCounterOfKind(9)] -= 5;
    // 3 - 5 = -2: the counters are signed and are not held at zero.
    EXPECT_EQ(stats.pieceCounts[8], -2);
    stats.ResetPieceCounters();
    for (int count : stats.pieceCounts) {
        EXPECT_EQ(count, 0);
    }
    EXPECT_EQ(stats.typeCounts[0], 1);
}

}  // namespace
