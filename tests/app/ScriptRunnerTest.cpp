/*
 * Checks how a scripted run is read and played, and how the program's command line is read.
 * ScriptRunner::Parse turns text into commands or gives nothing but an error naming the line; Run
 * then carries the commands out in order through the hooks its caller filled in. The tests fill
 * those hooks with small recorders, so frames, gestures and taps can be counted without a window
 * or real input. CommandLine::Parse is tried with accepted and with refused arguments. The
 * engine's world is shared, so the tests that put objects in it reset it before and after.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/GUITexture.h"
#include "tests/support/TestSupport.h"

using namespace blockbox;

TEST(ScriptRunnerTest, ParsesCommandsAndRejectsBadLines) {
    std::string error;
    auto commands = ScriptRunner::Parse(
        "# a run\nwait 3\n\ntap 10 20  # touch\npinch 5 5 100 200 8\nquit\n", error);
    ASSERT_TRUE(commands) << error;
    ASSERT_EQ(commands->size(), 4u);
    EXPECT_EQ((*commands)[1].verb, "tap");
    EXPECT_EQ((*commands)[1].line, 4);
    EXPECT_EQ((*commands)[2].args.size(), 5u);

    // Each row pairs a faulty line with a part of the message it must cause, so the rest of the
    // wording stays free to change.
    struct Bad {
        const char* text;
        const char* message;
    } bad[] = {
        {"jump 3", "unknown command"},
        {"tap 1", "takes 2 arguments"},
        {"drag 1 2 3", "takes 4 to 5 arguments"},
        {"quit now", "takes 0 arguments"},
        // Frame counts are whole numbers in int range: no gesture of zero or fewer frames,
        // no wait that overflows an int.
        {"drag 1 2 3 4 0", "frame count '0' is not a whole number from 1"},
        {"pinch 5 5 10 20 -3", "frame count '-3'"},
        {"swipe2 1 2 3 4 0", "frame count '0'"},
        {"wait 3000000000", "frame count '3000000000' is not a whole number from 0 to 2147483647"},
        {"wait -1", "frame count '-1'"},
        {"wait 2.5", "frame count '2.5'"},
        {"drag 1 2 3 4 1e9", "frame count '1e9'"},
        // Coordinates and distances are finite.
        {"tap NaN 2", "'NaN' is not a finite number"},
        {"tap 1 Infinity", "'Infinity' is not a finite number"},
        {"drag 1e309 2 3 4", "'1e309' is not a finite number"},
        {"pinch 5 5 -infinity 20", "'-infinity' is not a finite number"},
        {"tap 1 two", "'two' is not a finite number"},
    };
    for (const Bad& b : bad) {
        // After a good line, so the message must name the bad line's own number.
        EXPECT_FALSE(ScriptRunner::Parse(std::string("wait 1\n") + b.text, error)) << b.text;
        EXPECT_NE(error.find(b.message), std::string::npos) << error;
        // Searching backwards from position 0 can only match at the very start, so the message has
        // to open with the line number.
        EXPECT_EQ(error.rfind("line 2: ", 0), 0u) << error;
    }
}

// The first half checks the parsed numbers and the second half what reaches the hooks, so a frame
// count lost between parsing and running would show.
TEST(ScriptRunnerTest, GesturesGetTheirFramesOrTenAndWaitsRunTheirCount) {
    std::string error;
    auto commands = ScriptRunner::Parse(
        "drag 1 2 3 4\nswipe2 1 2 3 4 1\npinch 5 5 -1.5 2e3 7\n"
        "wait 0\nwait 2147483647\n",
        error);
    ASSERT_TRUE(commands) << error;
    // The drag names no frame count and gets 10.
    EXPECT_EQ((*commands)[0].frames, 10);
    EXPECT_EQ((*commands)[1].frames, 1);
    EXPECT_EQ((*commands)[2].frames, 7);
    // The frame count is split off from the numbers: of the five arguments the first four stay
    // here, and the 7 goes to frames.
    EXPECT_EQ((*commands)[2].numbers, (std::vector<float>{5, 5, -1.5f, 2000}));
    EXPECT_EQ((*commands)[3].frames, 0);
    EXPECT_EQ((*commands)[4].frames, 2147483647);

    std::vector<int> gestureFrames;
    ScriptRunner::Hooks hooks;
    hooks.drag = [&](engine::Vector2, engine::Vector2, int frames) {
        gestureFrames.push_back(frames);
    };
    hooks.swipe2 = hooks.drag;
    hooks.pinch = [&](engine::Vector2, float, float, int frames) {
        gestureFrames.push_back(frames);
    };
    // Drops the last command, a wait of 2147483647 frames that would never end in practice. The
    // wait of 0 stays and succeeds although no frame hook is set.
    commands->resize(4);
    ScriptRunner runner(hooks);
    EXPECT_TRUE(runner.Run(*commands)) << runner.error();
    // All three gestures write to one list, so it also shows that they ran in the script's order.
    EXPECT_EQ(gestureFrames, (std::vector<int>{10, 1, 7}));
}

TEST(ScriptRunnerTest, RunsFramesChecksObjectsAndStopsAtTheFirstFailure) {
    engine::Player::ResetWorld();
    int frames = 0;
    ScriptRunner::Hooks hooks;
    hooks.frame = [&] {
        ++frames;
        engine::Player::Step(1.0f / 60.0f);
    };
    std::string error;
    auto commands = ScriptRunner::Parse(
        "wait 2\nexpect-object Board\nwait 1\nexpect-object Missing\nwait 5\n", error);
    ASSERT_TRUE(commands);
    engine::GameObject::Create("Board");
    testsupport::LogCapture log;
    ScriptRunner runner(hooks);
    EXPECT_FALSE(runner.Run(*commands));
    EXPECT_EQ(frames, 3);
    EXPECT_NE(runner.error().find("line 4"), std::string::npos);
    EXPECT_NE(runner.error().find("Missing"), std::string::npos);

    auto tap = ScriptRunner::Parse("tap 1 2\n", error);
    // With no hooks filled in, the tap still parses, and it is the run that has to fail.
    ScriptRunner noInput(ScriptRunner::Hooks{});
    EXPECT_FALSE(noInput.Run(*tap))
        << "a missing capability fails the run instead of passing silently";
    engine::Player::ResetWorld();
}

TEST(ScriptRunnerTest, TapIfShownTapsTheMiddleOfAShownTextureAndSkipsAHiddenOne) {
    engine::Player::ResetWorld();
    engine::Screen::SetSize(800, 600);
    std::vector<engine::Vector2> taps;
    ScriptRunner::Hooks hooks;
    hooks.tap = [&](engine::Vector2 at) { taps.push_back(at); };
    // At a quarter across and half up, a tenth of the screen wide and high.
    auto make = [](const char* name) {
        auto object = engine::GameObject::Create(name);
        object->transformPtr()->SetPosition({0.25f, 0.5f, 0.0f});
        object->transformPtr()->SetLocalScale({0.1f, 0.1f, 1.0f});
        object->AddComponent<engine::GUITexture>()->texture = engine::Texture2D::whiteTexture();
        return object;
    };
    make("Shown");
    make("Inactive")->SetActive(false);
    make("Disabled")->GetComponent<engine::GUITexture>()->SetEnabled(false);
    std::string error;
    // The three textures that cannot be tapped come first. Each must be skipped without ending the
    // run, even the name no object has, or the last line would never be reached.
    auto commands = ScriptRunner::Parse(
        "tap-if-shown Inactive\ntap-if-shown Disabled\ntap-if-shown Missing\n"
        "tap-if-shown Shown\n",
        error);
    ASSERT_TRUE(commands) << error;
    ScriptRunner runner(hooks);
    EXPECT_TRUE(runner.Run(*commands));
    ASSERT_EQ(taps.size(), 1u);
    // The position is a share of the screen and marks the texture's middle: 0.25 of 800 is 200 and
    // 0.5 of 600 is 300. Its size of a tenth does not shift the tap.
    EXPECT_FLOAT_EQ(taps[0].x, 200.0f);
    EXPECT_FLOAT_EQ(taps[0].y, 300.0f);
    engine::Player::ResetWorld();
}

TEST(CommandLineTest, ParsesFlagsAndRefusesBadValues) {
    std::string error;
    auto line = CommandLine::Parse(
        {"--headless", "--scene", "Editor", "--frames", "30", "--size", "800x600", "--strict",
         "--screenshot", "out.png", "--no-draw", "--seed", "-7"},
        error);
    ASSERT_TRUE(line) << error;
    EXPECT_TRUE(line->headless);
    EXPECT_TRUE(line->strict);
    EXPECT_TRUE(line->noDraw);
    EXPECT_EQ(line->scene, "Editor");
    EXPECT_EQ(line->frames, 30);
    EXPECT_EQ(line->width, 800);
    EXPECT_EQ(line->height, 600);
    EXPECT_EQ(line->screenshot, "out.png");
    // A value that starts with a dash is still taken as the seed's value and not as another flag.
    EXPECT_EQ(line->seed, -7);
    EXPECT_FALSE(CommandLine::Parse({"--headless"}, error)->seed);

    // Covers values that are missing, malformed or out of range. "9x9" is well formed and still
    // refused, so the size has a lower limit too.
    for (auto bad : std::vector<std::vector<std::string>>{{"--frames", "-1"},
                                                          {"--frames"},
                                                          {"--size", "800"},
                                                          {"--size", "9x9"},
                                                          {"--fps", "0"},
                                                          {"--seed"},
                                                          {"--seed", "1.5"},
                                                          {"--bogus"}}) {
        EXPECT_FALSE(CommandLine::Parse(bad, error)) << bad[0];
    }
}
