// The JSON codec: the reader's leniency and its failures, the writer's exact output, and
// round trips of numbers and trees.
#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "game/foundation/JsonCodec.h"
#include "game/foundation/JsonParser.h"
#include "game/foundation/JsonTypeError.h"

namespace {

using blockbox::JsonArray;
using blockbox::JsonCodec;
using blockbox::JsonObject;
using blockbox::JsonValue;

// Builds an object from a braced list. Members go through Set in list order, so a repeated key
// replaces the earlier value, which the cases about duplicate members rely on.
JsonObject Object(std::initializer_list<std::pair<const char*, JsonValue>> members) {
    JsonObject object;
    for (const auto& [key, value] : members) {
        object.Set(key, value);
    }
    return object;
}

// ---- reading ------------------------------------------------------------------------------

struct ReadCase {
    const char* name;
    std::string text;
    JsonValue expected;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name where it
// would otherwise dump the raw bytes of the struct.
void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.name;
}

class ReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadTest, ReadsTheExpectedTree) {
    const ReadCase& c = GetParam();
    JsonValue value = JsonCodec::Parse(c.text);
    EXPECT_EQ(value, c.expected) << c.text << " read as " << JsonCodec::Serialize(value);
    // The kind is checked on its own because several failures differ only in it: "1e5" must give
    // the integer 0 and "1.2.3" the double 0.0, whatever equality makes of the two.
    EXPECT_EQ(value.type(), c.expected.type()) << c.text;
}

// Wraps the number 1 in depth pairs of brackets: Nested(2) is "[[1]]".
std::string Nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') + "1" +
           std::string(static_cast<std::size_t>(depth), ']');
}

// The tree that Nested(depth) should read as, built from the inside out: 1, then [1], then [[1]].
// Depth counts arrays only, so the innermost number adds no level.
JsonValue NestedValue(int depth) {
    JsonValue value(1);
    for (int i = 0; i < depth; ++i) {
        value = JsonArray{value};
    }
    return value;
}

// A number without a point is read as an integer, and text that does not fit becomes 0, which is
// why "1e5" is 0 while "1.5e3" is 1500.0. A string may end without its quote and keeps what was
// read, but a container cut off is null. A member name's first character is skipped unchecked, so
// in {1a":2} the 1 acts as the opening quote and the name is a. The pair d83e ddf1 joins to
// U+1F9F1, four bytes in UTF-8. The last two cases pin the depth limit from both sides.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadTest,
    ::testing::Values(
        ReadCase{"ObjectOfMixedValues", R"({"a": 1, "b": [true, null, "x"], "c": 2.5})",
                 Object({{"a", 1}, {"b", JsonArray{true, nullptr, "x"}}, {"c", 2.5}})},
        ReadCase{"CommasAreOptional", "[1 2,,3,]", JsonArray{1, 2, 3}},
        ReadCase{"ObjectCommasRepeatAndTrail", R"({,"a":1,,})", Object({{"a", 1}})},
        ReadCase{"ObjectCutOffAfterAMember", R"({"a": 1,)", nullptr},
        ReadCase{"ArrayCutOff", "[1, 2", nullptr}, ReadCase{"StringCutOff", R"("abc)", "abc"},
        ReadCase{"BackslashAtTheEnd", "\"ab\\", "ab"},
        ReadCase{"UnicodeAndUnknownEscapes", R"("a\u0041\q")", "aA"},
        ReadCase{"SimpleEscapes", R"("\"\\\/\b\f\n\r\t")", "\"\\/\b\f\n\r\t"},
        ReadCase{"SurrogatePair", R"("\ud83e\uddf1")", "\xF0\x9F\xA7\xB1"},
        ReadCase{"LoneSurrogates", R"("\ud83ex\udc00")", "\xEF\xBF\xBDx\xEF\xBF\xBD"},
        // \udc80..\udcff are the bytes the writer could not write as characters.
        ReadCase{"EscapedBrokenBytes", R"("\udcff\udc80\udc7f")", "\xFF\x80\xEF\xBF\xBD"},
        ReadCase{"ExponentWithoutPointIsIntegerZero", "1e5", 0},
        ReadCase{"LoneMinusIsIntegerZero", "-", 0}, ReadCase{"ExponentWithPoint", "1.5e3", 1500.0},
        ReadCase{"NegativeDouble", "-0.25", -0.25},
        ReadCase{"IntegerBeyondRangeIsZero", "9223372036854775808", 0},
        ReadCase{"SmallestInteger", "-9223372036854775808", INT64_MIN},
        ReadCase{"BadDoubleIsZero", "1.2.3", 0.0}, ReadCase{"PartialLiteralIsNull", "tru", nullptr},
        ReadCase{"NullWithSpaces", "  null  ", nullptr},
        ReadCase{"Literals", "[true,false,null]", JsonArray{true, false, nullptr}},
        ReadCase{"LiteralsAreCaseSensitive", "True", nullptr},
        ReadCase{"OnlyTheFirstValueIsRead", "[1] and more", JsonArray{1}},
        ReadCase{"EmptyText", "", nullptr}, ReadCase{"UnrecognisedWordFirst", "hello", nullptr},
        // An unrecognised word reads as the end of the text: the array fails.
        ReadCase{"UnrecognisedWordInAnArray", "[1, hello]", nullptr},
        ReadCase{"LaterMemberReplacesEarlier", R"({"a":1,"b":2,"a":3})",
                 Object({{"a", 3}, {"b", 2}})},
        ReadCase{"MemberNameOpensWithAnyCharacter", R"({1a":2})", Object({{"a", 2}})},
        // The failed object is null where it stands; its rest reads as array elements.
        ReadCase{"MemberWithoutColon", R"([{"a" 1}])", JsonArray{nullptr, 1, nullptr}},
        ReadCase{"ClosingBraceInAnArrayIsNull", "[1}]", JsonArray{1, nullptr}},
        ReadCase{"UnicodeWhiteSpaceSeparates",
                 "[1\xC2\xA0"
                 "2\xE3\x80\x80]",
                 JsonArray{1, 2}},
        ReadCase{"NonAsciiTextIsKept", R"(["é🧱"])", JsonArray{"é🧱"}},
        // Failures of the whole parse.
        ReadCase{"ColonInAnArray", "[1, :2]", nullptr},
        ReadCase{"ColonInANestedArray", R"({"a": [[1, :]]})", nullptr},
        ReadCase{"EscapeOfNonHexDigits", R"(["\u00zz"])", nullptr},
        ReadCase{"EscapeCutOff", R"("\u12)", nullptr},
        ReadCase{"NestedToTheLimit", Nested(blockbox::JsonParser::kMaxDepth),
                 NestedValue(blockbox::JsonParser::kMaxDepth)},
        ReadCase{"NestedPastTheLimit", Nested(blockbox::JsonParser::kMaxDepth + 1), nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// Recursion without a limit would overflow the stack on these texts. Neither text is closed, so
// null is the result in any case; what counts is that Parse returns at all.
TEST(JsonRead, DeepNestingFailsWithoutExhaustingTheStack) {
    std::string deep(1'000'000, '[');
    EXPECT_TRUE(JsonCodec::Parse(deep).IsNull());
    // Objects recurse by a path of their own, through a member's value, so the limit has to hold
    // there as well as for arrays.
    std::string deepObjects;
    for (int i = 0; i < 200'000; ++i) {
        deepObjects += R"({"a":)";
    }
    EXPECT_TRUE(JsonCodec::Parse(deepObjects).IsNull());
}

TEST(JsonRead, NumbersKeepTheirKind) {
    JsonValue value = JsonCodec::Parse("[7, 7.0, -3]");
    const JsonArray& list = value.AsArray();
    EXPECT_TRUE(list[0].IsInteger());
    EXPECT_TRUE(list[1].IsDouble());
    EXPECT_EQ(list[2].AsInteger(), -3);
    EXPECT_EQ(list[0].AsDouble(), 7.0);  // an integer reads as a double too
    // A double is not narrowed even when it is whole: 7.0 was written with a point and stays a
    // double. Only the step from integer to double is allowed.
    EXPECT_THROW(list[1].AsInteger(), blockbox::JsonTypeError);
    EXPECT_THROW(value.AsObject(), blockbox::JsonTypeError);
}

// ---- writing ------------------------------------------------------------------------------

struct WriteCase {
    const char* name;
    JsonValue value;
    std::string expected;
};

// Shows the case by its name in test output, like the overload for ReadCase.
void PrintTo(const WriteCase& c, std::ostream* out) {
    *out << c.name;
}

class WriteTest : public ::testing::TestWithParam<WriteCase> {};

// Compares text, not trees, so spacing, escapes, digits and member order are all fixed here.
TEST_P(WriteTest, WritesTheExpectedText) {
    EXPECT_EQ(JsonCodec::Serialize(GetParam().value), GetParam().expected);
}

// Text is written as UTF-16 escapes. A byte that is not valid UTF-8 becomes dc00 plus its value,
// so FF is written as udcff, and the reader turns that back into the byte. Strings holding a NUL
// need an explicit length, as a plain literal would end there. Doubles keep at least one decimal
// so that they read back as doubles, and very small or large ones take an exponent of at least two
// digits. A float gets the shortest digits for a float: 0.1f is "0.1", not the long expansion of
// its value as a double. JSON has no NaN or infinity, so both become null.
INSTANTIATE_TEST_SUITE_P(
    Values, WriteTest,
    ::testing::Values(
        WriteCase{"ObjectWithoutWhiteSpace", Object({{"a", 1}, {"b", "q\"r"}}),
                  R"({"a":1,"b":"q\"r"})"},
        WriteCase{"NonAsciiAsUtf16Escapes", "é", R"("\u00e9")"},
        WriteCase{"AstralAsSurrogatePair", "🧱", R"("\ud83e\uddf1")"},
        // Broken UTF-8 keeps its bytes (one lone low surrogate each); U+FFFD itself is text.
        WriteCase{"BrokenUtf8BytesAsLoneLowSurrogates", "a\xFF\xE2\x82",
                  R"("a\udcff\udce2\udc82")"},
        WriteCase{"ReplacementCharacterIsText", "\xEF\xBF\xBD", R"("\ufffd")"},
        WriteCase{"ControlCharacters", std::string("\b\f\n\r\t\x01\x7F/\\", 9),
                  R"("\b\f\n\r\t\u0001\u007f/\\")"},
        WriteCase{"NulCharacter", std::string("a\0b", 3), R"("a\u0000b")"},
        WriteCase{"SingleCharacter", 'x', R"("x")"},
        WriteCase{"Literals", JsonArray{true, false, nullptr}, "[true,false,null]"},
        WriteCase{"EmptyContainers", JsonArray{JsonArray{}, JsonObject{}}, "[[],{}]"},
        WriteCase{"Integers", JsonArray{0, -7, INT64_MIN, std::uint8_t{255}},
                  "[0,-7,-9223372036854775808,255]"},
        WriteCase{"HugeUnsignedBecomesDouble", UINT64_MAX, "1.8446744073709552E+19"},
        WriteCase{"DoubleHalf", 0.5, "0.5"}, WriteCase{"DoubleWhole", 2.0, "2.0"},
        WriteCase{"DoubleNegativeZero", -0.0, "-0.0"}, WriteCase{"DoubleSmall", 1e-5, "1.0E-05"},
        WriteCase{"DoubleLarge", 1e21, "1.0E+21"}, WriteCase{"DoubleShortest", 0.1, "0.1"},
        WriteCase{"FloatShortest", 0.1f, "0.1"}, WriteCase{"FloatWhole", 20.0f, "20.0"},
        WriteCase{"NotANumberIsNull", std::numeric_limits<double>::quiet_NaN(), "null"},
        WriteCase{"InfinityIsNull", JsonArray{HUGE_VAL, -HUGE_VAL}, "[null,null]"},
        WriteCase{"MembersInInsertionOrder", Object({{"z", 1}, {"a", 2}, {"z", 3}}),
                  R"({"z":3,"a":2})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JsonWrite, NumbersIgnoreTheCLocale) {
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // Copied at once, because later setlocale calls may overwrite the storage the returned pointer
    // refers to.
    std::string saved = previous ? previous : "C";
    bool switched = false;
    for (const char* comma : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "fr_FR"}) {
        // setlocale returns null and changes nothing when a locale is not installed, so the loop
        // stops at the first one that works.
        if (std::setlocale(LC_ALL, comma)) {
            switched = true;
            break;
        }
    }
    std::string text = JsonCodec::Serialize(JsonArray{0.5, 1234567.25});
    JsonValue back = JsonCodec::Parse(text);
    // The locale belongs to the whole process, so it is restored before anything is checked or
    // printed, and later tests do not inherit it.
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(text, "[0.5,1234567.25]");
    EXPECT_EQ(back, (JsonValue(JsonArray{0.5, 1234567.25})));
    if (!switched) {
        // The checks above have already run under the original locale; the skip only reports that
        // the decimal comma was not exercised.
        GTEST_SKIP() << "no locale with a decimal comma installed; checked under " << saved;
    }
}

// ---- round trips --------------------------------------------------------------------------

class DoubleRoundTrip : public ::testing::TestWithParam<double> {};

TEST_P(DoubleRoundTrip, ReadsBackAsTheSameDouble) {
    double value = GetParam();
    std::string text = JsonCodec::Serialize(value);
    JsonValue back = JsonCodec::Parse(text);
    // Whole values such as 1.0 and -3.0 would come back as integers if the writer dropped their
    // ".0".
    ASSERT_TRUE(back.IsDouble()) << text;
    // Bits are compared because 0.0 == -0.0 holds for doubles, which would hide a lost sign.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(back.AsDouble()), std::bit_cast<std::uint64_t>(value))
        << text;
}

// The values sit where shortest-digit printing is hardest: the smallest denormal, the largest
// double, one third, and 0.30000000000000004, which needs all 17 digits to differ from 0.3. The
// literal 9007199254740993.0 is 2^53 + 1, which no double holds, so the test sees
// 9007199254740992.
INSTANTIATE_TEST_SUITE_P(Values, DoubleRoundTrip,
                         ::testing::Values(0.0, -0.0, 1.0, -3.0, 0.1, 1.0 / 3.0, 2.5e-8, 1e15, 1e16,
                                           123456789012345680.0, 1e300, -1e-300,
                                           std::numeric_limits<double>::denorm_min(),
                                           std::numeric_limits<double>::max(), 9007199254740993.0,
                                           0.30000000000000004));

TEST(JsonRoundTrip, ALevelDocumentSurvivesWritingAndReading) {
    JsonObject pieces;
    for (int i = 1; i <= 300; ++i) {
        // The pieces are plain strings to the codec; the semicolons and numbers inside them are
        // not parsed. The last part adds a non-ASCII character to each of the 300 members.
        pieces.Set(std::to_string(i), "Block;" + std::to_string(i) + ";0.5;-1;é");
    }
    // 12.5f and 20.0f are exact in float and in double, so no rounding comes between the original
    // tree and the one read back.
    JsonValue level = Object({{"info", Object({{"cameraSize", 12.5f},
                                               {"controllerValue", 20.0f},
                                               {"markerHeight", -0.5},
                                               {"user", "名前 \"quoted\"\n"}})},
                              {"pieces", pieces}});
    std::string text = JsonCodec::Serialize(level);
    EXPECT_EQ(JsonCodec::Parse(text), level);
    // The output is plain ASCII.
    for (char c : text) {
        // The cast matters where char is signed: a byte such as C3 would be negative there and
        // pass the comparison.
        EXPECT_LT(static_cast<unsigned char>(c), 0x80u);
    }
}

TEST(JsonRoundTrip, NamesThatDifferOnlyInBrokenUtf8StayDistinct) {
    // Once both names were written as "a\ufffd" and the object read back with one member.
    JsonObject object = Object({{"a\xFF", 1}, {"a\xFE", 2}, {"a\xEF\xBF\xBD", 3}, {"\xC3", 4}});
    // Checks that the names are distinct before writing, so a loss found later must come from the
    // codec. They are written with udcff, udcfe, ufffd and udcc3, four different escapes.
    ASSERT_EQ(object.size(), 4u);
    JsonValue back = JsonCodec::Parse(JsonCodec::Serialize(object));
    ASSERT_TRUE(back.IsObject());
    EXPECT_EQ(back.AsObject().size(), 4u);
    EXPECT_EQ(back, JsonValue(object));
}

// ---- objects ------------------------------------------------------------------------------

TEST(JsonObjectTest, LargeObjectsFindEveryMemberAndKeepTheirOrder) {
    // 2000 members are enough to expose a lookup that works only for small objects, or an index
    // that goes stale as the object grows.
    JsonObject object;
    for (int i = 0; i < 2000; ++i) {
        object.Set("k" + std::to_string(i), i);
    }
    // Replacing a value keeps the member's position, so k5 is still at index 5 below, while the
    // new key goes to the end at index 2000.
    object.Set("k5", "replaced");
    object["new"] = true;
    ASSERT_EQ(object.size(), 2001u);
    for (int i = 0; i < 2000; ++i) {
        const JsonValue* found = object.Find("k" + std::to_string(i));
        ASSERT_NE(found, nullptr) << i;
        // k5 now holds text, and AsInteger would throw JsonTypeError on it.
        if (i != 5) {
            EXPECT_EQ(found->AsInteger(), i);
        }
    }
    EXPECT_EQ(object.Find("k5")->AsString(), "replaced");
    EXPECT_EQ(object.begin()[5].key, "k5");
    EXPECT_EQ(object.begin()[2000].key, "new");
    EXPECT_EQ(object.Find("absent"), nullptr);

    // A copy owns its members and its means of finding them: changing k7 in the copy must leave
    // the 7 in the original.
    JsonObject copy = object;
    EXPECT_EQ(copy, object);
    copy.Set("k7", nullptr);
    EXPECT_TRUE(copy.Find("k7")->IsNull());
    EXPECT_EQ(object.Find("k7")->AsInteger(), 7);
}

}  // namespace
