/*
 * Checks the text helpers against hand-worked byte sequences: UTF-8 to UTF-16 and back, decoding
 * of malformed UTF-8, JSON string escaping and Unicode white space. Non-ASCII input is mostly
 * spelled as hex escapes, so the expected bytes don't depend on how the source is saved. One rule
 * links the conversion and escaping tests: input that can't be decoded becomes U+FFFD, which is EF
 * BF BD in UTF-8, instead of being dropped or failing the call. UnescapeJsonString differs in that
 * broken escape syntax makes it return false.
 */
#include <gtest/gtest.h>

#include "engine/text/UnicodeWhiteSpace.h"
#include "engine/text/Utf16.h"
#include "engine/text/Utf8.h"

using namespace engine;

TEST(Utf16, LengthCountsCodeUnits) {
    struct Case {
        const char* utf8;
        size_t units;
    };
    // A code point above U+FFFF takes two units, so "a", an emoji and "b" make 1 + 2 + 1 = 4, and
    // the thumb with its skin tone is two such code points, also 4. Malformed input counts one
    // unit for each U+FFFD it decodes to.
    const Case cases[] = {{"", 0},
                          {"abc", 3},
                          {"caf\xC3\xA9", 4},       // café
                          {"\xE2\x82\xAC", 1},      // €
                          {"\xF0\x9F\x98\x80", 2},  // 😀
                          {"a\xF0\x9F\x98\x80"
                           "b",
                           4},
                          {"\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", 4},  // 👍🏽
                          {"\x80", 1},                              // stray byte: one U+FFFD
                          {"\xF0\x9F\x98", 1},                      // truncated emoji
                          {"\xED\xA0\xBD", 3}};                     // encoded surrogate
    for (const Case& c : cases) {
        // The length function and the real conversion must agree on every input, malformed ones
        // included, or offsets computed from one would not fit the other.
        EXPECT_EQ(Utf16Length(c.utf8), c.units) << c.utf8;
        EXPECT_EQ(ToUtf16(c.utf8).size(), c.units) << c.utf8;
    }
}

TEST(Utf16, ConvertsBothWaysAndReplacesLoneSurrogates) {
    std::string text = "K\xC3\xB6nig \xF0\x9F\x98\x80 \xE6\x97\xA5";
    std::u16string units = ToUtf16(text);
    EXPECT_EQ(units, u"König 😀 日");
    EXPECT_EQ(FromUtf16(units), text);
    // A high surrogate with nothing after it has no code point of its own, so it comes out as
    // U+FFFD.
    EXPECT_EQ(FromUtf16(std::u16string(1, char16_t(0xD83D))), "\xEF\xBF\xBD");
    std::u16string loneLow = {u'a', char16_t(0xDE00), u'b'};
    EXPECT_EQ(FromUtf16(loneLow),
              "a\xEF\xBF\xBD"
              "b");
    // Both halves are present but low comes before high, so they don't form a pair and each is
    // replaced separately.
    std::u16string swapped = {char16_t(0xDE00), char16_t(0xD83D)};
    EXPECT_EQ(FromUtf16(swapped), "\xEF\xBF\xBD\xEF\xBF\xBD");
    // Cutting a pair in half.
    EXPECT_EQ(Utf16Substring("a\xF0\x9F\x98\x80"
                             "b",
                             0, 2),
              "a\xEF\xBF\xBD");
    // Start and length are in UTF-16 units: unit 0 is "a" and units 1 and 2 are the pair, so this
    // range returns the emoji whole.
    EXPECT_EQ(Utf16Substring("a\xF0\x9F\x98\x80"
                             "b",
                             1, 2),
              "\xF0\x9F\x98\x80");
    // A start beyond the end gives an empty string.
    EXPECT_EQ(Utf16Substring("abc", 5), "");
}

TEST(Utf8, InvalidBytesDecodeAsReplacementPerMaximalSubpart) {
    struct Case {
        const char* bytes;
        std::u32string decoded;
    };
    // The number of replacements depends on how far the bytes could still have begun a valid
    // sequence. E2 82 is a proper prefix, so it collapses into one U+FFFD. E0 must be followed by
    // A0 to BF, so in E0 80 AF the first byte fails alone and the two left over are stray, giving
    // three.
    const Case cases[] = {
        {"a\x80"
         "b",
         U"a\uFFFDb"},
        {"\xE2\x82", U"\uFFFD"},  // truncated 3-byte sequence
        {"\xE2\x82"
         "a",
         U"\uFFFDa"},
        {"\xC0\xAF", U"\uFFFD\uFFFD"},                      // over-long
        {"\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},            // over-long
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},            // surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
        {"\xF5", U"\uFFFD"},
        {"\xFF\xFE", U"\uFFFD\uFFFD"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"\xEF\xBF\xBD", U"\uFFFD"},  // a real U+FFFD
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8ToUtf32(c.bytes), c.decoded) << c.bytes;
    }
    // An encoded U+FFFD is valid text in its own right, so validity doesn't show whether a string
    // was already repaired.
    EXPECT_TRUE(IsValidUtf8("caf\xC3\xA9 \xEF\xBF\xBD"));
    EXPECT_FALSE(IsValidUtf8("caf\xC3"));
    EXPECT_EQ(SanitizeUtf8("a\xC3"
                           "b"),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(CodePointCount("a\xF0\x9F\x98\x80\xC3\xA9"), 3u);
    // Values that are not encodable, a surrogate and one past U+10FFFF, append the replacement's
    // three bytes.
    std::string out;
    AppendUtf8(out, 0xD800);
    AppendUtf8(out, 0x110000);
    EXPECT_EQ(out, "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(Utf16, JsonEscapesUseUtf16Units) {
    EXPECT_EQ(EscapeJsonString("caf\xC3\xA9"), "caf\\u00e9");
    // U+1F600 less 0x10000 is 0xF600. Its top ten bits, 0x3D, added to D800 give d83d, and its low
    // ten bits, 0x200, added to DC00 give de00.
    EXPECT_EQ(EscapeJsonString("\xF0\x9F\x98\x80"), "\\ud83d\\ude00");
    EXPECT_EQ(EscapeJsonString("say \"hi\"\\\n\t\x01"), "say \\\"hi\\\"\\\\\\n\\t\\u0001");
    // With false as second argument, non-ASCII text stays as UTF-8, but malformed bytes are still
    // replaced.
    EXPECT_EQ(EscapeJsonString("caf\xC3\xA9 \xF0\x9F\x98\x80", false),
              "caf\xC3\xA9 \xF0\x9F\x98\x80");
    EXPECT_EQ(EscapeJsonString("bad\xC3", false), "bad\xEF\xBF\xBD");
    EXPECT_EQ(EscapeJsonString("bad\xC3"), "bad\\ufffd");

    std::string original = "K\xC3\xB6nig \"\xF0\x9F\x98\x80\"\n/";
    std::string back;
    ASSERT_TRUE(UnescapeJsonString(EscapeJsonString(original), back));
    EXPECT_EQ(back, original);
    // The parser also takes forms the escaper's expected output above doesn't use: upper-case hex
    // digits and an escaped slash.
    ASSERT_TRUE(UnescapeJsonString("\\u00E9\\/\\uD83D\\uDE00", back));
    EXPECT_EQ(back, "\xC3\xA9/\xF0\x9F\x98\x80");
    // A high surrogate escape not followed by a low one becomes U+FFFD, and the character after it
    // is kept.
    ASSERT_TRUE(UnescapeJsonString("\\ud83dx", back));
    EXPECT_EQ(back, "\xEF\xBF\xBDx");
    // Too few hex digits, an unknown escape letter and a trailing backslash are each refused.
    EXPECT_FALSE(UnescapeJsonString("\\u12", back));
    EXPECT_FALSE(UnescapeJsonString("\\q", back));
    EXPECT_FALSE(UnescapeJsonString("end\\", back));
}

TEST(UnicodeWhiteSpace, MatchesTheDotNetSet) {
    const char32_t spaces[] = {0x09,   0x0A,   0x0B,   0x0C,   0x0D,   0x20,
                               0x85,   0xA0,   0x1680, 0x2000, 0x2005, 0x200A,
                               0x2028, 0x2029, 0x202F, 0x205F, 0x3000};
    for (char32_t c : spaces) {
        EXPECT_TRUE(IsUnicodeWhiteSpace(c)) << std::hex << unsigned(c);
    }
    // These sit just outside the accepted ranges or look blank without counting, such as U+200B,
    // the zero width space, and U+FEFF, the byte order mark.
    const char32_t others[] = {0x00,   0x08,   0x0E,   0x1F,   'a',    0x7F,   0x84,
                               0x180E, 0x200B, 0x2060, 0xFEFF, 0x3001, 0x1F600};
    for (char32_t c : others) {
        EXPECT_FALSE(IsUnicodeWhiteSpace(c)) << std::hex << unsigned(c);
    }
    // The ends carry U+3000, a space, U+00A0 and a newline, a mix of one-byte and multi-byte
    // characters; the inner space must survive.
    EXPECT_EQ(TrimUnicodeWhiteSpace("\xE3\x80\x80 hi there\xC2\xA0\n"), "hi there");
    EXPECT_EQ(TrimUnicodeWhiteSpace(" \t "), "");
    EXPECT_EQ(TrimUnicodeWhiteSpace("x"), "x");
}
