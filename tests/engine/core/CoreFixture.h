/*
 * Runs core tests on a hand-driven clock: Frame advances the world by whole 1/60 s steps, and
 * LogCapture holds what was logged meanwhile. Recorder turns the engine's calls into text such as
 * Box.Start for an object named Box, so a test can compare the order of messages across several
 * objects.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "tests/support/TestSupport.h"

// Every core test starts from an empty world and a fixed 60 fps step.
class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Player::ResetWorld();
        engine::Time::SetFixedDeltaTime(0.02f);
    }
    void TearDown() override { engine::Player::ResetWorld(); }
    void Frame(int count = 1) { engine::Player::Run(count, 1.0f / 60.0f); }

    testsupport::LogCapture log;
};

// Records every message it receives, with the object's name.
class Recorder : public engine::Behaviour {
public:
    // One list for all recorders, kept between tests in the same process; a test that compares the
    // whole list clears it first.
    static std::vector<std::string>& Events() {
        static std::vector<std::string> events;
        return events;
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* message) { Events().push_back(gameObjectPtr()->name + "." + message); }
};
