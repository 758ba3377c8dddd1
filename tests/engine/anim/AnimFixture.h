#pragma once
#include <gtest/gtest.h>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "tests/support/TestSupport.h"

// An empty world stepped at 60 fps, with the animation system in the frame loop.
class AnimTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        engine::Player::ResetWorld();
        engine::AnimationSystem::Install();
    }
    void TearDown() override { engine::Player::ResetWorld(); }
    void Frame(int count = 1) { engine::Player::Run(count, kFrame); }

    // A clip moving the object's local x from `from` to `to` over `seconds`, linearly.
    static engine::Ref<engine::AnimationClip> SlideX(
        const char* name, float seconds, float from, float to,
        engine::WrapMode mode = engine::WrapMode::Once) {
        auto clip = engine::New<engine::AnimationClip>(name);
        clip->SetCurve("", engine::AnimatedProperty::LocalPositionX,
                       engine::AnimationCurve::Linear(0.0f, from, seconds, to));
        clip->wrapMode = mode;
        return clip;
    }

    testsupport::LogCapture log;
};
