#pragma once
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "tests/support/TestSupport.h"

// An empty world stepped at 60 fps with the tween pass installed and no tweens left over.
class TweenTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        engine::Player::ResetWorld();
        engine::TweenSystem::Install();
        engine::Tweens::KillAll();
        engine::Tweens::defaultEase = engine::Ease::OutQuad;
    }
    void TearDown() override {
        engine::Tweens::KillAll();
        engine::Tweens::defaultEase = engine::Ease::OutQuad;
        engine::Time::SetTimeScale(1.0f);
        engine::Player::ResetWorld();
    }
    void Frame(int count = 1) { engine::Player::Run(count, kFrame); }

    testsupport::LogCapture log;
};

// The same world with one box to move, scale and turn.
class BoxTweenTest : public TweenTest {
protected:
    void SetUp() override {
        TweenTest::SetUp();
        box = engine::GameObject::Create("Box");
    }
    engine::Ref<engine::Transform> At() const { return box->transform(); }

    engine::Ref<engine::GameObject> box;
};
