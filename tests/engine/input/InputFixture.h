/*
 * Gives input tests a common fixture that puts the engine's shared input state back to known
 * values before and after each test. A test queues events on InputSimulator, calls Frame to let
 * the player process them, then reads the results from Input. The helpers below turn the current
 * touches into short strings and compare 2D vectors, so that expectations stay on one line.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/input/InputAxes.h"
#include "engine/input/InputSimulator.h"
#include "engine/input/InputSystem.h"
#include "engine/input/MouseEvents.h"
#include "engine/input/Pen.h"
#include "tests/support/TestSupport.h"

// Every input test starts with nothing held, the default axes, an 800x600 screen at 96 dpi
// and frames of 1/60 s.
class InputTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // A derived fixture must call this before setting its own picker, because the picker is
    // cleared here.
    void SetUp() override {
        engine::Player::ResetWorld();
        engine::Input::Reset();
        engine::InputAxes::ResetToDefaults();
        engine::MouseEvents::SetPicker(nullptr);
        engine::Screen::SetSize(800, 600);
        engine::Screen::SetDpi(96.0f);
        engine::InputSystem::Install();
    }
    // Also restores the two Input switches that SetUp leaves alone, and drops the picker, which
    // may refer to objects of the finished test.
    void TearDown() override {
        engine::Input::Reset();
        engine::InputAxes::ResetToDefaults();
        engine::MouseEvents::SetPicker(nullptr);
        engine::Input::multiTouchEnabled = true;
        engine::Input::simulateMouseWithTouches = true;
        engine::Player::ResetWorld();
    }
    // Queued events are not visible to a test until this has run.
    void Frame(int count = 1) { engine::Player::Run(count, kFrame); }

    testsupport::LogCapture log;
};

inline std::string PhaseName(engine::TouchPhase phase) {
    switch (phase) {
        case engine::TouchPhase::Began:
            return "Began";
        case engine::TouchPhase::Moved:
            return "Moved";
        case engine::TouchPhase::Stationary:
            return "Stationary";
        case engine::TouchPhase::Ended:
            return "Ended";
        case engine::TouchPhase::Canceled:
            return "Canceled";
    }
    // Reached by a value outside the listed phases; having no default lets compilers warn about an
    // enumerator left out of the switch.
    return "?";
}

// "id:Phase" for each touch this frame, e.g. {"0:Began", "1:Began"}.
inline std::vector<std::string> TouchPhases() {
    std::vector<std::string> result;
    for (const engine::Touch& touch : engine::Input::touches()) {
        result.push_back(std::to_string(touch.fingerId) + ":" + PhaseName(touch.phase));
    }
    return result;
}

// A macro rather than a function, so a failure reports the caller's line and expression. The
// argument is evaluated once, and the do/while makes it a single statement.
#define EXPECT_VEC2_NEAR(actual, expectedX, expectedY)    \
    do {                                                  \
        engine::Vector2 v_ = (actual);                    \
        EXPECT_NEAR(v_.x, (expectedX), 1e-3f) << #actual; \
        EXPECT_NEAR(v_.y, (expectedY), 1e-3f) << #actual; \
    } while (false)
