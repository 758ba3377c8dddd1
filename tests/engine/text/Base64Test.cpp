/*
 * Checks Base64 encoding and strict decoding from three sides: fixed pairs in both directions,
 * round trips over growing prefixes of all byte values, and malformed texts that have to be
 * refused. Decode reports success through its return value and puts the bytes in a vector supplied
 * by the caller, which must be empty after a failure.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/Base64.h"

using engine::Base64;

namespace {

// A failed decode is recorded as a test failure without stopping, so the caller's comparison still
// runs.
std::string Decoded(std::string_view text) {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(Base64::Decode(text, bytes)) << text;
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

TEST(Base64, KnownVectors) {
    struct Case {
        const char* plain;
        const char* encoded;
    };
    const Case cases[] = {{"", ""},
                          {"f", "Zg=="},
                          {"fo", "Zm8="},
                          {"foo", "Zm9v"},
                          {"foob", "Zm9vYg=="},
                          {"fooba", "Zm9vYmE="},
                          {"foobar", "Zm9vYmFy"},
                          {"\xff\xfe\xfd", "//79"},
                          {"\xfb\xff", "+/8="}};
    for (const Case& c : cases) {
        EXPECT_EQ(Base64::Encode(std::string_view(c.plain)), c.encoded);
        EXPECT_EQ(Decoded(c.encoded), c.plain);
    }
}

TEST(Base64, EveryByteRoundTripsAtEveryLength) {
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 256; ++i) {
        bytes.push_back(static_cast<uint8_t>(i));
    }
    // The lengths 0 to 256 cover each remainder of division by 3, and so the endings with none,
    // one and two padding characters.
    for (size_t length = 0; length <= bytes.size(); length += 1) {
        std::span<const uint8_t> part(bytes.data(), length);
        std::string text = Base64::Encode(part);
        // Each started group of three bytes takes four characters: 4 bytes give (4 + 2) / 3 * 4 =
        // 8.
        ASSERT_EQ(text.size(), (length + 2) / 3 * 4);
        std::vector<uint8_t> back;
        ASSERT_TRUE(Base64::Decode(text, back)) << length;
        ASSERT_EQ(back, std::vector<uint8_t>(part.begin(), part.end())) << length;
    }
}

TEST(Base64, RejectsInvalidTextCleanly) {
    const char* invalid[] = {
        "Zg",        // no padding
        "Zg=",       // length not a multiple of 4
        "Zm9v\n",    // white space
        "Zm 9v",     //
        "Zm9v====",  // a whole group of padding
        "Z===",      // three padding characters
        "Zg==Zm9v",  // padding before the end
        "Zm=v",      // padding inside a group
        "=Zm9",      //
        "Zm9-",      // URL-safe alphabet is not this one
        "Zm9_",      //
        ("Zm9v\xc3\xa9"
         "AA"),   // non-ASCII (split so the escape ends there)
        "Zm\0v",  // (length 2 after the NUL cut: too short)
    };
    for (const char* text : invalid) {
        // Filled beforehand, so an empty vector afterwards proves that Decode cleared it and did
        // not merely leave it alone.
        std::vector<uint8_t> out = {1, 2, 3};
        EXPECT_FALSE(Base64::Decode(text, out)) << text;
        EXPECT_TRUE(out.empty()) << text;
    }
    std::vector<uint8_t> out;
    // The explicit length keeps the NUL inside the text. Four characters pass the length rule, so
    // the NUL itself must cause the refusal.
    EXPECT_FALSE(Base64::Decode(std::string_view("Zm\0v", 4), out));
    EXPECT_TRUE(Base64::Decode("", out));
    EXPECT_TRUE(out.empty());
}
