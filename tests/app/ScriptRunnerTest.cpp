#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/ScriptRunner.h"
#include "engine/core/Engine.h"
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

    struct Bad {
        const char* text;
        const char* message;
    } bad[] = {
        {"jump 3", "unknown command"},
        {"tap 1", "takes 2 arguments"},
        {"drag 1 2 3", "takes 4 to 5 arguments"},
        {"quit now", "takes 0 arguments"},
    };
    for (const Bad& b : bad) {
        EXPECT_FALSE(ScriptRunner::Parse(b.text, error)) << b.text;
        EXPECT_NE(error.find(b.message), std::string::npos) << error;
    }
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
    ScriptRunner noInput(ScriptRunner::Hooks{});
    EXPECT_FALSE(noInput.Run(*tap))
        << "a missing capability fails the run instead of passing silently";
    engine::Player::ResetWorld();
}

TEST(CommandLineTest, ParsesFlagsAndRefusesBadValues) {
    std::string error;
    auto line = CommandLine::Parse({"--headless", "--scene", "Editor", "--frames", "30", "--size",
                                    "800x600", "--strict", "--screenshot", "out.png"},
                                   error);
    ASSERT_TRUE(line) << error;
    EXPECT_TRUE(line->headless);
    EXPECT_TRUE(line->strict);
    EXPECT_EQ(line->scene, "Editor");
    EXPECT_EQ(line->frames, 30);
    EXPECT_EQ(line->width, 800);
    EXPECT_EQ(line->height, 600);
    EXPECT_EQ(line->screenshot, "out.png");

    for (auto bad : std::vector<std::vector<std::string>>{{"--frames", "-1"},
                                                          {"--frames"},
                                                          {"--size", "800"},
                                                          {"--size", "9x9"},
                                                          {"--fps", "0"},
                                                          {"--bogus"}}) {
        EXPECT_FALSE(CommandLine::Parse(bad, error)) << bad[0];
    }
}
