// The frame loop's order around destruction, its guard around systems, and what a reset
// leaves behind (nothing).
#include <type_traits>

#include "engine/core/SystemInstall.h"
#include "tests/engine/core/CoreFixture.h"

using namespace engine;

namespace {

class DestroysInUpdate : public Behaviour {
public:
    Ref<GameObject> victim;
    void Update() override { Destroy(victim); }
};

class Throws : public Behaviour {
public:
    void Update() override { throw std::runtime_error("update failed"); }
};

// Assets are made by New alone: no key, no asset; no copy but through New.
static_assert(!std::is_default_constructible_v<NewKey>);
static_assert(!std::is_constructible_v<Prefab, std::string, Prefab::Builder>);
static_assert(!std::is_copy_constructible_v<Prefab>);
static_assert(!std::is_copy_constructible_v<TextAsset>);

}  // namespace

TEST_F(CoreTest, WhatUpdateDestroysIsGoneBeforeRenderSystemsRun) {
    Ref<GameObject> piece = GameObject::Create("Piece");
    GameObject::Create("Destroyer")->AddComponent<DestroysInUpdate>()->victim = piece;
    bool seenAtRender = true;
    Player::AddSystem(FramePhase::Render, [&] { seenAtRender = static_cast<bool>(piece); });
    Frame();
    EXPECT_FALSE(seenAtRender);
}

TEST_F(CoreTest, ASystemThrowingAnythingIsLoggedAndTheFrameGoesOn) {
    bool flushed = false;
    Player::AddSystem(FramePhase::Render, [] { throw 42; });
    Player::AddSystem(FramePhase::Flush, [&] { flushed = true; });
    EXPECT_NO_THROW(Frame());
    EXPECT_TRUE(flushed);
    EXPECT_TRUE(log.Contains(LogType::Exception, "unknown exception"));
}

TEST_F(CoreTest, FixedStepsKeepPaceAfterHoursOfPlay) {
    // Ten hours in frames of 0.37 s: a float clock is off by milliseconds by then, and the
    // fixed steps would fall a step behind the game time, or run ahead of it.
    Time::SetFixedDeltaTime(1.0f / 60.0f);
    Time::SetMaximumDeltaTime(1.0f);
    constexpr int kFrames = 10 * 3600 * 100 / 37;
    for (int i = 0; i < kFrames; ++i) {
        Player::Step(0.37f);
        double behind = Time::timeAsDouble() - Time::fixedTimeAsDouble();
        ASSERT_LT(behind, Time::fixedDeltaTime() + 1e-6) << "frame " << i;
        ASSERT_GT(behind, -1e-6) << "frame " << i;
    }
}

TEST_F(CoreTest, DestroyingATransformIsRefused) {
    Ref<GameObject> object = GameObject::Create("Holder");
    DestroyImmediate(object->transform());
    Destroy(object->transform());
    Frame();
    EXPECT_TRUE(object->transform());
    EXPECT_TRUE(log.Contains(LogType::Error, "Destroying the Transform of 'Holder'"));
}

TEST_F(CoreTest, AResetWorldIsAFreshWorld) {
    GameObject::Create("Thrower")->AddComponent<Throws>();
    int systemRuns = 0;
    Player::AddSystem(FramePhase::Input, [&] { ++systemRuns; });
    static SystemInstall library;
    EXPECT_TRUE(library.Join());
    EXPECT_FALSE(library.Join()) << "once per world";
    Frame();
    ASSERT_GT(Player::exceptionsLogged(), 0);
    ASSERT_EQ(systemRuns, 1);

    Player::ResetWorld();
    EXPECT_EQ(Player::exceptionsLogged(), 0);
    EXPECT_FALSE(library.joined());
    Frame();
    EXPECT_EQ(systemRuns, 1) << "a system of the last world ran";
    EXPECT_TRUE(library.Join()) << "a library joins the new world again";
}
