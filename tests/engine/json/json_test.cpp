/*
 * Pins down what the JSON helpers accept and how they report a refusal. Text goes in through
 * ParseJson, which yields nothing on bad input and can fill an error string; values leave through
 * DumpJson or through the typed As and Read functions, which give no result instead of converting
 * a value of the wrong kind. The tests share no state. Besides ordinary text they cover very deep
 * and very long input, repeated keys and error messages that must not reveal content.
 */
#include "engine/json/Json.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// Nested(2) is "[[]]": well-formed text, so depth is the only reason it can be refused.
std::string Nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

TEST(ParseJson, KeepsMemberOrder) {
    auto parsed = ParseJson(R"({"zeta": 1, "alpha": [true, null], "mid": {"b": 2, "a": 3}})");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(DumpJson(*parsed), R"({"zeta":1,"alpha":[true,null],"mid":{"b":2,"a":3}})");
}

TEST(ParseJson, RejectsMalformedTextWithReason) {
    // The entry with a zero byte needs its length given, or the literal would end at once and
    // repeat the empty case.
    const std::string garbage[] = {"",
                                   "   ",
                                   "{",
                                   "[1,]",
                                   "nul",
                                   "{'a':1}",
                                   "\"\\x\"",
                                   "1 2",
                                   "{\"a\" 1}",
                                   "[1] // c",
                                   "\"\xff\"",
                                   "\"\\ud800\"",
                                   std::string("\0\1\2", 3),
                                   "\x89PNG\r\n\x1a\n"};
    for (const std::string& text : garbage) {
        std::string error;
        EXPECT_FALSE(ParseJson(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_FALSE(ParseJson(text)) << "without an error string: " << text;
    }
}

TEST(ParseJson, LimitsNestingDepth) {
    EXPECT_TRUE(ParseJson(Nested(kMaxJsonDepth)));

    std::string error;
    EXPECT_FALSE(ParseJson(Nested(kMaxJsonDepth + 1), &error));
    EXPECT_NE(error.find("deeper"), std::string::npos) << error;

    // Objects count too, and a huge depth is rejected without exhausting the stack.
    std::string objects;
    for (int i = 0; i < kMaxJsonDepth + 1; ++i) objects += "{\"a\":";
    // The value and the closing braces complete the text, which leaves one level too many as its
    // only fault.
    objects += "1" + std::string(kMaxJsonDepth + 1, '}');
    EXPECT_FALSE(ParseJson(objects));
    EXPECT_FALSE(ParseJson(Nested(200'000)));
    EXPECT_FALSE(ParseJson(std::string(200'000, '[')));
}

TEST(ParseJson, LongListsOfObjectsAndWideObjectsParseWhole) {
    // A save with far more entries than it can mean still parses (the record reader cuts it later).
    constexpr int kItems = 50'000;
    std::string list = "[";
    for (int i = 0; i < kItems; ++i)
        list += (i ? "," : "") + std::string(R"({"id":)") + std::to_string(i) + "}";
    list += "]";
    auto parsed = ParseJson(list);
    ASSERT_TRUE(parsed);
    ASSERT_EQ(parsed->size(), static_cast<std::size_t>(kItems));
    EXPECT_EQ((*parsed)[kItems - 1]["id"], kItems - 1);

    std::string wide = "{";
    for (int i = 0; i < kItems; ++i)
        wide += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
    wide += "}";
    parsed = ParseJson(wide);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->size(), static_cast<std::size_t>(kItems));
    EXPECT_EQ(*FindMember(*parsed, "k12345"), 12345);
}

TEST(ParseJson, RepeatedKeyKeepsFirstPlaceAndLastValue) {
    // Small objects and objects past the size where keys are indexed behave alike.
    for (int members : {3, 40}) {
        // With 3 members the text lists m0, m1 and m2, then m1 and m0 again: five entries that
        // must end up as three members, m0 still first. The comma after each generated member
        // joins on the repeats.
        std::string text = "{";
        for (int i = 0; i < members; ++i) text += "\"m" + std::to_string(i) + "\":" + std::to_string(i) + ",";
        text += R"("m1":"again","m0":{"x":1}})";
        auto parsed = ParseJson(text);
        ASSERT_TRUE(parsed) << members;
        EXPECT_EQ(parsed->size(), static_cast<std::size_t>(members)) << members;
        EXPECT_EQ(parsed->begin().key(), "m0");
        EXPECT_EQ((*parsed)["m0"], Json::parse(R"({"x":1})"));
        EXPECT_EQ((*parsed)["m1"], "again");
        EXPECT_EQ((*parsed)["m2"], 2);
    }
}

TEST(ParseJson, ErrorsCanLeaveTheTextOut) {
    const std::string secret = "s3cr3t-K3y-0123456789";
    const std::string texts[] = {
        "{\"secretKey\": \"" + secret + "\" \"appId\": 1}",        // missing comma after the secret
        "{\"secretKey\": " + secret + "}",                         // unquoted secret
        "{\"secretKey\": \"" + secret,                             // unterminated
        "{\n  \"a\": 1,\n  \"secretKey\": \"" + secret + "\n\"}",  // control character inside
    };
    for (const std::string& text : texts) {
        std::string quoted, placed;
        EXPECT_FALSE(ParseJson(text, &quoted));
        // Only PositionOnly promises to leave the secret out; the default detail above may quote
        // it, so that message is checked only for not being empty.
        EXPECT_FALSE(ParseJson(text, &placed, JsonErrorDetail::PositionOnly));
        EXPECT_EQ(placed.find("s3cr3t"), std::string::npos) << placed;
        EXPECT_NE(placed.find("line "), std::string::npos) << placed;
        EXPECT_FALSE(quoted.empty());
    }
    std::string error;
    EXPECT_FALSE(ParseJson("{\n  \"a\": 1,\n  \"b\": tru }", &error, JsonErrorDetail::PositionOnly));
    EXPECT_NE(error.find("line 3"), std::string::npos) << error;

    // A quoted token is shortened, so one huge bad value cannot flood the log.
    EXPECT_FALSE(ParseJson("[\"" + std::string(100'000, 'x'), &error));
    EXPECT_LT(error.size(), 300u) << error.substr(0, 300);
}

TEST(DumpJson, ReplacesInvalidUtf8InsteadOfThrowing) {
    Json value = {{"name", std::string("ok\xff\xfe")}};
    std::string text;
    ASSERT_NO_THROW(text = DumpJson(value));
    // FF and FE each become EF BF BD, the three bytes of U+FFFD, and the result parses again.
    EXPECT_EQ(text, "{\"name\":\"ok\xEF\xBF\xBD\xEF\xBF\xBD\"}");
    EXPECT_TRUE(ParseJson(text));
}

TEST(DumpJson, IndentsOnRequest) {
    const Json value = {{"a", 1}};
    EXPECT_EQ(DumpJson(value), "{\"a\":1}");
    EXPECT_EQ(DumpJson(value, 2), "{\n  \"a\": 1\n}");
}

TEST(AsInt32, AcceptsOnlyIntegersInRange) {
    struct Case {
        const char* text;
        std::optional<int32_t> expected;
    };
    // The limits are tried from both sides, 2147483647 in and 2147483648 out. 18446744073709551615
    // is 2^64 - 1, which a plain cast would turn into -1. 3.0 is refused though it is whole: the
    // way the number is written decides, not its value.
    const Case cases[] = {
        {"0", 0},
        {"-7", -7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"18446744073709551615", std::nullopt},
        {"3.0", std::nullopt},
        {"2.7", std::nullopt},
        {"\"5\"", std::nullopt},
        {"true", std::nullopt},
        {"null", std::nullopt},
        {"[1]", std::nullopt},
    };
    for (const Case& c : cases) {
        auto value = ParseJson(c.text);
        ASSERT_TRUE(value) << c.text;
        EXPECT_EQ(AsInt32(*value), c.expected) << c.text;
    }
}

TEST(TypedValues, CheckTypeAndRange) {
    EXPECT_EQ(AsInt64(*ParseJson("9223372036854775807")), INT64_MAX);
    // This is 2^63, one past INT64_MAX. The 1e3 below would fit, but its exponent makes it a
    // floating-point value.
    EXPECT_EQ(AsInt64(*ParseJson("9223372036854775808")), std::nullopt);
    EXPECT_EQ(AsInt64(*ParseJson("1e3")), std::nullopt);

    EXPECT_EQ(AsFloat(*ParseJson("1.5")), 1.5f);
    EXPECT_EQ(AsFloat(*ParseJson("3")), 3.0f);
    // Past the largest float, about 3.4e38, so it is refused rather than turned into infinity; the
    // same text fits a double below.
    EXPECT_EQ(AsFloat(*ParseJson("1e300")), std::nullopt);
    EXPECT_EQ(AsFloat(*ParseJson("\"1\"")), std::nullopt);
    EXPECT_EQ(AsDouble(*ParseJson("1e300")), 1e300);

    EXPECT_EQ(AsBool(*ParseJson("false")), false);
    EXPECT_EQ(AsBool(*ParseJson("0")), std::nullopt);
    EXPECT_EQ(AsString(*ParseJson("\"x\"")), "x");
    EXPECT_EQ(AsString(*ParseJson("1")), std::nullopt);
}

TEST(ReadMember, LeavesOutputAloneOnMissingOrWrongMember) {
    const Json object = *ParseJson(R"({"n": 5, "big": 5000000000, "f": 0.5, "s": "hi", "b": true})");
    // -1 occurs nowhere in the object, so 5 can only have come from the read. The failed reads
    // that follow start from 5 and must leave it.
    int32_t n = -1;
    EXPECT_TRUE(ReadInt32(object, "n", n));
    EXPECT_EQ(n, 5);
    EXPECT_FALSE(ReadInt32(object, "big", n));
    EXPECT_FALSE(ReadInt32(object, "f", n));
    EXPECT_FALSE(ReadInt32(object, "missing", n));
    EXPECT_FALSE(ReadInt32(Json::array({1}), "n", n));
    EXPECT_EQ(n, 5);

    float f = 0;
    std::string s;
    bool b = false;
    EXPECT_TRUE(ReadFloat(object, "f", f));
    EXPECT_TRUE(ReadString(object, "s", s));
    EXPECT_TRUE(ReadBool(object, "b", b));
    // b is already true here: a failed read that cleared its output would show in the last check.
    EXPECT_FALSE(ReadBool(object, "n", b));
    EXPECT_EQ(f, 0.5f);
    EXPECT_EQ(s, "hi");
    EXPECT_TRUE(b);
}

}  // namespace
}  // namespace engine
