/*
 * Checks how a pipe-separated text is split and how a server address is picked from it. Each row
 * of the table runs through one parameterised test, which compares both the address found and
 * whether a warning was logged on the way. A line keyed "server" with an unusable value is skipped
 * with a warning, and the search goes on to the next line. A text with no such line gives no
 * address and no warning. A separate test pins the splitting itself.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/levels/RemoteConfig.h"
#include "tests/support/TestSupport.h"

using blockbox::RemoteConfig;

namespace {

struct ConfigCase {
    const char* name;
    const char* text;
    std::optional<std::string> server;
    // Independent of the result: "bad line, then a good one" finds an address and still warns
    // about the line it skipped.
    bool warns;
};

class ServerAddress : public ::testing::TestWithParam<ConfigCase> {};

}  // namespace

TEST_P(ServerAddress, IsTheFirstUsableServerLine) {
    const ConfigCase& c = GetParam();
    // Must be created before the call, so that warnings logged during the search are counted.
    testsupport::LogCapture log;
    EXPECT_EQ(RemoteConfig::FindServerAddress(c.text), c.server) << c.name;
    // Compares only whether there was a warning, so a row with two bad lines need not state how
    // many were logged.
    EXPECT_EQ(log.Count(engine::LogType::Warning) > 0, c.warns) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ServerAddress,
    ::testing::Values(
        ConfigCase{"one line", "server|http://a.example/api", "http://a.example/api", false},
        ConfigCase{"first of two", "server|https://first.example\nserver|https://second.example",
                   "https://first.example", false},
        ConfigCase{"other lines and extra fields", "banner|x|y\nserver|https://y.example|extra\n",
                   "https://y.example", false},
        ConfigCase{"key alone is skipped", "server\nserver|https://b.example", "https://b.example",
                   true},
        ConfigCase{"empty value is skipped", "server|\nserver| \n", std::nullopt, true},
        ConfigCase{"not http", "server|ftp://files.example", std::nullopt, true},
        ConfigCase{"script", "server|javascript:alert(1)", std::nullopt, true},
        ConfigCase{"no host", "server|http://", std::nullopt, true},
        ConfigCase{"white space inside", "server|http://exa mple.com", std::nullopt, true},
        ConfigCase{"bad line, then a good one", "server|file:///etc\nserver|http://ok.example",
                   "http://ok.example", true},
        ConfigCase{"CRLF line ends", "note|hi\r\nserver|https://c.example\r\n", "https://c.example",
                   false},
        ConfigCase{"scheme in capitals", "server|HTTPS://UP.example", "HTTPS://UP.example", false},
        ConfigCase{"key is case-sensitive", "Server|http://x.example", std::nullopt, false},
        ConfigCase{"key must be field 0", "x|server|http://x.example", std::nullopt, false},
        ConfigCase{"empty text", "", std::nullopt, false}),
    testsupport::CaseName());

TEST(RemoteConfig, SplitsLinesAndFields) {
    // The blank line stays as a line with one empty field, " d " loses its spaces, and the closing
    // carriage return does not stick to "e".
    auto lines = RemoteConfig::Split("a|b\n\nc| d |e\r");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(lines[1], (std::vector<std::string>{""}));
    EXPECT_EQ(lines[2], (std::vector<std::string>{"c", "d", "e"}));
}
