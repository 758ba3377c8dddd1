/*
 * Checks the encoder's exact output for short inputs and, for longer ones, decodes the result
 * again with the reader helpers to show that nothing is lost. The column limit of 76 runs through
 * all three tests.
 */
#include <gtest/gtest.h>

#include "engine/kits/MimeEncoding.h"
#include "tests/engine/kits/MimeReader.h"

using engine::MimeEncoding;

TEST(MimeEncoding, QuotedPrintableEscapesAndWrapsAndReadsBack) {
    struct Case {
        std::string text;
        std::string encoded;
    };
    // The 80 x's show the limit: 75 characters plus the soft break's "=" fill 76 columns, and 5 go
    // to the next line. Lone CR and lone LF both become CRLF.
    for (const Case& c :
         {Case{"plain", "plain"}, Case{"a=b", "a=3Db"},
          Case{"end space \nnext", "end space=20\r\nnext"}, Case{"tab\t", "tab=09"},
          Case{"é", "=C3=A9"}, Case{"a\r\nb\rc\nd", "a\r\nb\r\nc\r\nd"}, Case{"", ""},
          Case{std::string(80, 'x'), std::string(75, 'x') + "=\r\n" + std::string(5, 'x')}}) {
        EXPECT_EQ(MimeEncoding::QuotedPrintable(c.text), c.encoded) << c.text;
    }
    // An escape is never split by a soft break.
    std::string text = std::string(74, 'x') + "ééé";
    std::string encoded = MimeEncoding::QuotedPrintable(text);
    // After 74 x's only one column is free before the "=", too few for "=C3", so the break comes
    // early: 74 + 3 characters make the 77 compared.
    EXPECT_EQ(encoded.substr(0, 77), std::string(74, 'x') + "=\r\n");
    EXPECT_EQ(kitstest::DecodeQuotedPrintable(encoded), text);
}

TEST(MimeEncoding, HeaderTextEncodesNonAsciiInShortWordsThatKeepCharactersWhole) {
    EXPECT_EQ(MimeEncoding::HeaderText("My tower"), "My tower");
    EXPECT_NE(MimeEncoding::HeaderText("a=?b"), "a=?b");
    // One search points at a line feed and the other at a carriage return, so they agree only when
    // both find nothing: this short input must give no line break.
    EXPECT_EQ(MimeEncoding::HeaderText("Line\r\nBcc: x@y").find('\n'),
              MimeEncoding::HeaderText("Line\r\nBcc: x@y").find("\r\n "));  // only folding
    std::string subject;
    for (int i = 0; i < 30; ++i) {
        subject += "Türme ";
    }
    std::string encoded = MimeEncoding::HeaderText(subject);
    // The second argument is the room the header's name takes, so the first line may hold only 67
    // characters. A missing fold gives npos and fails too.
    EXPECT_LE(MimeEncoding::HeaderText(subject, 9).find("\r\n"), 76u - 9);
    size_t start = 0;
    while (start < encoded.size()) {
        size_t end = encoded.find("\r\n ", start);
        std::string word = encoded.substr(start, end == std::string::npos ? end : end - start);
        // Later lines start with the folding space, which counts towards the limit.
        EXPECT_LE(word.size() + (start == 0 ? 0 : 1), 76u) << word;
        EXPECT_EQ(word.rfind("=?UTF-8?B?", 0), 0u) << word;
        std::vector<uint8_t> bytes;
        // The prefix is 10 characters and the closing "?=" 2, hence the 12 taken off.
        EXPECT_TRUE(engine::Base64::Decode(word.substr(10, word.size() - 12), bytes));
        // Each word holds whole UTF-8 characters: it never ends on a lead byte.
        EXPECT_NE(bytes.back() & 0xC0, 0xC0) << word;
        start = end == std::string::npos ? encoded.size() : end + 3;
    }
    EXPECT_EQ(kitstest::DecodeHeaderText(encoded), subject);
}

TEST(MimeEncoding, Base64LinesWrapAt76) {
    std::vector<uint8_t> bytes(200, 0xAB);
    std::string lines = MimeEncoding::Base64Lines(bytes);
    // 200 bytes become 268 characters: three lines of 76 and one of 40, which ends in CRLF as
    // well.
    EXPECT_EQ(lines.find("\r\n"), 76u);
    EXPECT_EQ(lines.substr(lines.size() - 2), "\r\n");
    EXPECT_EQ(kitstest::DecodeBase64Lines(lines), bytes);
    EXPECT_EQ(MimeEncoding::Base64Lines({}), "");
}
