/*
 * Checks which links are accepted and what reaches the desktop's opener program. A fake xdg-open
 * records its arguments, so a test can tell a launch from a refusal by whether that record exists.
 */
#include "engine/kits/UrlOpener.h"
#include "tests/engine/kits/KitsFixture.h"

using namespace engine;
using kitstest::KitsTest;

TEST(UrlOpener, AcceptsOnlyPlainWebLinks) {
    struct Case {
        const char* url;
        bool web;
    };
    // The scheme is matched in any letter case, but a host must follow it. Blanks, line breaks and
    // a leading dash are refused.
    for (Case c :
         {Case{"https://example.com/gallery?id=3", true}, Case{"http://example.com", true},
          Case{"HTTPS://EXAMPLE.COM/", true}, Case{"https://", false},
          Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
          Case{"mailto:a@b.c", false}, Case{"https://a.b/x y", false},
          Case{"https://a.b/\n--help", false}, Case{"", false}, Case{"-https://a.b", false}}) {
        EXPECT_EQ(UrlOpener::IsWebLink(c.url), c.web) << c.url;
    }
}

TEST_F(KitsTest, OpensLinksWithXdgOpenAsOneArgument) {
    kitstest::ScopedEnv desktop("BLOCKBOX_NO_DESKTOP", std::nullopt);
    auto opener = FakeProgram("xdg-open");
    UrlOpener::Install();
    // A shell would expand this and create a file called "pwned". The link must arrive unchanged
    // as one argument.
    std::string url = "https://example.com/a?b=1&c=$(touch${IFS}pwned);d='x'";
    EXPECT_TRUE(Application::OpenURL(url));
    ASSERT_TRUE(KitsSystem::WaitIdle(30.0));
    auto args = ArgsOf(opener);
    ASSERT_TRUE(args);
    EXPECT_EQ(*args, std::vector<std::string>{url});
    EXPECT_FALSE(std::filesystem::exists("pwned"));

    // Without the old record, any new one could only come from the links refused below.
    std::filesystem::remove(opener.string() + ".args");
    EXPECT_FALSE(Application::OpenURL("file:///etc/passwd"));
    EXPECT_FALSE(UrlOpener::Open("ftp://example.com/"));
    KitsSystem::WaitIdle(30.0);
    EXPECT_FALSE(ArgsOf(opener));
    // The opener is shared by the whole application, so it is taken out again for later tests.
    Application::SetUrlOpener(nullptr);
}

TEST_F(KitsTest, NothingIsLaunchedWithTheDesktopDisabled) {
    auto opener = FakeProgram("xdg-open");
    // The link itself is acceptable, so the refusal comes from the disabled desktop.
    EXPECT_FALSE(UrlOpener::Open("https://example.com"));
    KitsSystem::WaitIdle(30.0);
    EXPECT_FALSE(ArgsOf(opener));
    EXPECT_TRUE(log.Contains(LogType::Log, "Desktop disabled"));
}
