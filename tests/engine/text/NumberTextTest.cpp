/*
 * Checks number formatting and parsing: integers, shortest round-trip text, significant digits,
 * fixed decimals, and accepted and refused input. Parsing yields an empty optional, or false with
 * the target untouched, when the text is bad, while a float or double out of range becomes
 * infinity or zero. The last test switches the whole process to a locale with a decimal comma, to
 * show that none of this depends on the C locale.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>

#include "engine/text/NumberText.h"

using engine::NumberText;

TEST(NumberText, IntegersFormatAndParse) {
    EXPECT_EQ(NumberText::Format(0), "0");
    EXPECT_EQ(NumberText::Format(-42), "-42");
    EXPECT_EQ(NumberText::Format(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
    // An 8-bit value has to be printed as a number, not as the character with that code.
    EXPECT_EQ(NumberText::Format(uint8_t{200}), "200");
    EXPECT_EQ(NumberText::ParseInt(" +42 "), 42);
    EXPECT_EQ(NumberText::ParseInt("-2147483648"), std::numeric_limits<int>::min());
    EXPECT_EQ(NumberText::ParseInt("2147483647"), std::numeric_limits<int>::max());
    EXPECT_EQ(NumberText::ParseInt64("-9223372036854775808"), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(NumberText::ParseInt("007"), 7);
    // The two long numbers lie one past each end of int and must be refused, not wrapped. The
    // others show that the whole text has to be a plain decimal integer with at most one sign;
    // only white space around it is allowed.
    for (const char* bad : {"", " ", "2147483648", "-2147483649", "4.0", "1e3", "+-1", "--1", "12a",
                            "0x10", "1 2", "+", "-"}) {
        EXPECT_FALSE(NumberText::ParseInt(bad).has_value()) << '"' << bad << '"';
    }
    // On failure TryParse leaves the target as it was, so callers can put a default in it
    // beforehand.
    int value = 5;
    EXPECT_FALSE(NumberText::TryParse("x", value));
    EXPECT_EQ(value, 5);
    EXPECT_TRUE(NumberText::TryParse("\t-17\n", value));
    EXPECT_EQ(value, -17);
}

TEST(NumberText, RoundTripTextReadsBackExactly) {
    const float floats[] = {0.1f,
                            1.0f / 3.0f,
                            3.14159274f,
                            -2.5f,
                            1e-5f,
                            1e7f,
                            16777216.0f,
                            123456789.0f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::denorm_min(),
                            1e-40f,
                            -0.0f,
                            0.0f,
                            65504.0f,
                            0.3f + 0.6f,
                            std::nextafter(1.0f, 2.0f)};
    for (float value : floats) {
        std::string text = NumberText::FormatRoundTrip(value);
        auto parsed = NumberText::ParseFloat(text);
        ASSERT_TRUE(parsed.has_value()) << text;
        // Compares bits rather than values, because == treats -0.0 and 0.0 as equal and would miss
        // a lost sign.
        EXPECT_EQ(std::memcmp(&*parsed, &value, sizeof value), 0) << text;
    }
    const double doubles[] = {0.1,    1.0 / 3.0, 2.0 / 3.0,
                              1e-300, 5e-324,    1.7976931348623157e308,
                              1e15,   1e16,      123456789012345678.0,
                              -0.0,   0.1 + 0.2, std::nextafter(1.0, 2.0)};
    for (double value : doubles) {
        std::string text = NumberText::FormatRoundTrip(value);
        auto parsed = NumberText::ParseDouble(text);
        ASSERT_TRUE(parsed.has_value()) << text;
        EXPECT_EQ(std::memcmp(&*parsed, &value, sizeof value), 0) << text;
    }
}

TEST(NumberText, RoundTripTextIsShortest) {
    struct Case {
        float value;
        const char* text;
    };
    // Uses the fewest digits that still read back as the same value: 1/3 needs 0.33333334, as
    // 0.3333333 is a different float. Size alone does not decide on an exponent, since 1e7 is
    // written with one and the larger 16777216 is not. Exponents have a sign and at least two
    // digits.
    const Case cases[] = {{0.1f, "0.1"},
                          {1.0f / 3.0f, "0.33333334"},
                          {1e-5f, "1E-05"},
                          {0.0001f, "0.0001"},
                          {1e7f, "1E+07"},
                          {1234567.0f, "1234567"},
                          {16777216.0f, "16777216"},
                          {std::numeric_limits<float>::max(), "3.4028235E+38"},
                          {-1.5f, "-1.5"},
                          {-0.0f, "-0"},
                          {100.0f, "100"},
                          {std::numeric_limits<float>::infinity(), "Infinity"},
                          {-std::numeric_limits<float>::infinity(), "-Infinity"},
                          {std::numeric_limits<float>::quiet_NaN(), "NaN"}};
    for (const Case& c : cases) {
        EXPECT_EQ(NumberText::FormatRoundTrip(c.value), c.text);
    }
    EXPECT_EQ(NumberText::FormatRoundTrip(0.1), "0.1");
    // This sum is not the double nearest to 0.3, so 17 digits are needed to tell them apart.
    EXPECT_EQ(NumberText::FormatRoundTrip(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(NumberText::FormatRoundTrip(1e15), "1E+15");
    EXPECT_EQ(NumberText::FormatRoundTrip(123456789012345.0), "123456789012345");
    EXPECT_EQ(NumberText::FormatRoundTrip(5e-324), "5E-324");
}

TEST(NumberText, G7HasSevenSignificantDigits) {
    struct Case {
        double value;
        const char* text;
    };
    // The float values are stored as double without loss and cast back for the call. 9999999.5f is
    // already 10000000, since floats of that size are a whole unit apart. Unlike the round-trip
    // form, negative zero loses its sign here.
    const Case cases[] = {{0.1f, "0.1"},
                          {1e-5f, "1E-05"},
                          {123456789.0f, "1.234568E+08"},
                          {1234567.0f, "1234567"},
                          {12345678.0f, "1.234568E+07"},
                          {12345665.0f, "1.234567E+07"},  // an exact tie rounds away from zero
                          {1.0f / 3.0f, "0.3333333"},
                          {2.0f / 3.0f, "0.6666667"},
                          {0.0001f, "0.0001"},
                          {0.00012345678f, "0.0001234568"},
                          {3.14159274f, "3.141593"},
                          {-1.5f, "-1.5"},
                          {100.0f, "100"},
                          {1e7f, "1E+07"},
                          {9999999.5f, "1E+07"},
                          {0.0f, "0"},
                          {-0.0f, "0"},
                          {std::numeric_limits<float>::max(), "3.402823E+38"},
                          {std::numeric_limits<float>::quiet_NaN(), "NaN"}};
    for (const Case& c : cases) {
        EXPECT_EQ(NumberText::FormatG7(static_cast<float>(c.value)), c.text) << c.value;
    }
    // 0.125 is exact in binary and so a true tie at two digits; it goes away from zero to 0.13.
    EXPECT_EQ(NumberText::FormatGeneral(0.125, 2), "0.13");
    EXPECT_EQ(NumberText::FormatGeneral(1.0 / 3.0, 15), "0.333333333333333");
    // At least one significant digit is required; a precision of 0 throws.
    EXPECT_THROW(NumberText::FormatGeneral(1.0, 0), std::invalid_argument);
}

TEST(NumberText, FixedDecimals) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    // Rounding works on the exact stored value, and true ties go away from zero: 0.125 gives 0.13
    // and -2.5 gives -3. 0.005 is stored slightly above its decimal value and goes up, while
    // 9.995f is stored slightly below and stays at 9.99. A result that rounds to zero has no minus
    // sign, and large values are written out in full.
    const Case cases[] = {{0.125, 2, "0.13"},
                          {2.675, 2, "2.67"},  // 2.675 is below 2.675
                          {-0.001, 2, "0.00"},
                          {1.5, 0, "2"},
                          {2.5, 0, "3"},
                          {-2.5, 0, "-3"},
                          {0.4, 0, "0"},
                          {123.456, 1, "123.5"},
                          {0.0, 3, "0.000"},
                          {9.995f, 2, "9.99"},
                          {9.9999, 2, "10.00"},
                          {1e20, 0, "100000000000000000000"},
                          {0.005, 2, "0.01"},
                          {0.0049, 2, "0.00"},
                          {-1234.5678, 3, "-1234.568"},
                          {1.0, 5, "1.00000"},
                          {0.5f, 3, "0.500"},
                          {1e-10, 3, "0.000"}};
    for (const Case& c : cases) {
        EXPECT_EQ(NumberText::FormatFixed(c.value, c.decimals), c.text) << c.value;
    }
    // Infinity has no decimals, so the requested count is ignored.
    EXPECT_EQ(NumberText::FormatFixed(std::numeric_limits<double>::infinity(), 2), "Infinity");
    EXPECT_THROW(NumberText::FormatFixed(1.0, -1), std::invalid_argument);
}

TEST(NumberText, ParsingFloatsAcceptsTheInvariantForms) {
    struct Case {
        const char* text;
        double value;
    };
    // Digits may be missing on one side of the point, and tabs and line ends around the number are
    // skipped. Values too small for a double, such as 1e-400, are accepted as zero.
    const Case cases[] = {{"1.5", 1.5},      {"  -1.5  ", -1.5},  {"+2", 2},
                          {".5", 0.5},       {"5.", 5},           {"1e3", 1000},
                          {"1E+03", 1000},   {"-2.5e-2", -0.025}, {"\t\n42\r", 42},
                          {"0001.25", 1.25}, {"1e-400", 0},       {"-1e-400", -0.0}};
    for (const Case& c : cases) {
        auto parsed = NumberText::ParseDouble(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(*parsed, c.value) << c.text;
    }
    // 1e39 is above the largest float, about 3.4e38, and becomes infinity instead of a parse
    // failure.
    EXPECT_EQ(NumberText::ParseFloat("1e39"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(NumberText::ParseFloat("-1e39"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(NumberText::ParseFloat("1e-50"), 0.0f);
    // The digits alone stand for 1e-50, which is zero as a float; with the exponent the value is
    // 1e10. Range may be judged only after both are combined.
    EXPECT_EQ(NumberText::ParseFloat("0.00000000000000000000000000000000000000000000000001e60"),
              1e10f);
    EXPECT_EQ(NumberText::ParseDouble("1e400"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(NumberText::ParseFloat("Infinity"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(NumberText::ParseFloat("-infinity"), -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(*NumberText::ParseFloat("NaN")));
    EXPECT_EQ(NumberText::ParseFloat("0.1"), 0.1f);  // read as a float, not via double
    // The text lies just above the midpoint between 1 and the next float. Read as a double it
    // would round to exactly that midpoint, and then to the even neighbour 1.0. Only direct
    // reading gives 1.00000012.
    EXPECT_EQ(NumberText::ParseFloat("1.00000005960464477539062500001"), 1.00000012f);
}

TEST(NumberText, ParsingRejectsBadText) {
    // No locale or C extras are accepted: a decimal comma, hexadecimal, type suffixes, a no-break
    // space and the short "inf" all fail, although "Infinity" is fine.
    for (const char* bad : {"",
                            "   ",
                            "abc",
                            "1.2.3",
                            "1e",
                            "1e+",
                            "--1",
                            "+-1",
                            "1 2",
                            "0x10",
                            "inf",
                            "nan(1)",
                            "1,5",
                            ".",
                            "-",
                            "e5",
                            "1.5f",
                            "\xC2\xA0"
                            "1",
                            "1d",
                            "∞"}) {
        EXPECT_FALSE(NumberText::ParseDouble(bad).has_value()) << '"' << bad << '"';
        EXPECT_FALSE(NumberText::ParseFloat(bad).has_value()) << '"' << bad << '"';
    }
    // A refused text leaves the float untouched, as it does for integers.
    float value = 3.0f;
    EXPECT_FALSE(NumberText::TryParse("1,5", value));
    EXPECT_EQ(value, 3.0f);
}

namespace {

// Builds a locale with a decimal comma into a temporary folder (Debian's localedef and
// its POSIX sources) and switches the C locale to it while it lives.
class CommaLocale {
public:
    // Each early return leaves active_ false, and the test then skips itself instead of failing on
    // a machine where the locale can't be built.
    CommaLocale() {
        // mkdtemp writes the chosen name over the X characters, so this has to be a writable
        // array, not a pointer to a literal.
        char pattern[] = "/tmp/blockbox-locale-XXXXXX";
        if (!mkdtemp(pattern)) {
            return;
        }
        folder_ = pattern;
        std::string source = folder_ + "/comma.src";
        std::FILE* file = std::fopen(source.c_str(), "w");
        if (!file) {
            return;
        }
        // Only the numeric category differs from POSIX, so the decimal comma and the grouping are
        // the only changes that could affect the results.
        std::fputs(
            "LC_CTYPE\ncopy \"POSIX\"\nEND LC_CTYPE\n"
            "LC_COLLATE\ncopy \"POSIX\"\nEND LC_COLLATE\n"
            "LC_NUMERIC\ndecimal_point \",\"\nthousands_sep \".\"\ngrouping 3;3\nEND LC_NUMERIC\n"
            "LC_TIME\ncopy \"POSIX\"\nEND LC_TIME\n"
            "LC_MONETARY\ncopy \"POSIX\"\nEND LC_MONETARY\n"
            "LC_MESSAGES\ncopy \"POSIX\"\nEND LC_MESSAGES\n",
            file);
        std::fclose(file);
        // The folder's last part is the locale's name and has to match the one given to setlocale
        // below.
        std::string target = folder_ + "/xx_COMMA.UTF-8";
        // The array holds pointers into source and target, so both strings must live until the
        // process has been spawned; the null ends the list.
        const char* argv[] = {"localedef", "-i",           source.c_str(), "-f",
                              "UTF-8",     target.c_str(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Sends the tool's standard output and error to /dev/null to keep its messages out of the
        // test log.
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        // localedef exits non-zero for the categories left out, yet writes the locale.
        if (posix_spawnp(&pid, "localedef", &actions, nullptr, const_cast<char**>(argv), environ) ==
            0) {
            int status = 0;
            // Waits until localedef has finished, because setlocale below needs the complete
            // files. The status is not examined; whether setlocale succeeds is what counts.
            waitpid(pid, &status, 0);
        }
        posix_spawn_file_actions_destroy(&actions);
        const char* current = std::setlocale(LC_ALL, nullptr);
        // Copied into a string because the next setlocale call may overwrite the text that current
        // points to.
        saved_ = current ? current : "C";
        // Has to be set before setlocale, which uses it to find locales outside the system folder.
        setenv("LOCPATH", folder_.c_str(), 1);
        active_ = std::setlocale(LC_ALL, "xx_COMMA.UTF-8") != nullptr;
    }
    // Also runs after an early return in the constructor, when saved_ is still "C". The locale is
    // switched back before its files are deleted, and the error code keeps remove_all from
    // throwing out of the destructor.
    ~CommaLocale() {
        std::setlocale(LC_ALL, saved_.c_str());
        unsetenv("LOCPATH");
        if (!folder_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(folder_, ignored);
        }
    }
    bool active() const { return active_; }

private:
    std::string folder_;
    std::string saved_ = "C";
    bool active_ = false;
};

}  // namespace

TEST(NumberText, IgnoresTheCLocale) {
    // Must stay in scope for the whole test, since the locale is switched back when it is
    // destroyed.
    CommaLocale comma;
    if (!comma.active()) {
        GTEST_SKIP() << "could not build a locale with a decimal comma (localedef missing?)";
    }
    char printed[16];
    std::snprintf(printed, sizeof printed, "%.1f", 1.5);
    // Without this proof that the comma is in effect, the checks below could pass without testing
    // anything.
    ASSERT_STREQ(printed, "1,5");  // the C library now writes a comma
    EXPECT_EQ(NumberText::FormatFixed(1.5, 2), "1.50");
    EXPECT_EQ(NumberText::FormatG7(1234.5f), "1234.5");
    EXPECT_EQ(NumberText::FormatRoundTrip(0.25), "0.25");
    EXPECT_EQ(NumberText::ParseFloat("1.5"), 1.5f);
    EXPECT_EQ(NumberText::ParseDouble("-2.5e1"), -25.0);
    // The comma is refused even while it is the locale's own decimal sign.
    EXPECT_FALSE(NumberText::ParseFloat("1,5").has_value());
}
